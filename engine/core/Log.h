#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

enum class LogLevel { Info, Warning, Error };

// Process-wide log. The game can switch the information lines off; warnings and errors are always written,
// so a failed save or a set-up error is never silent. Tests install a sink to read the lines.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view line)>;

    static void Info(std::string_view message, const SceneObject* context = nullptr);
    static void Warning(std::string_view message, const SceneObject* context = nullptr);
    static void Error(std::string_view message, const SceneObject* context = nullptr);

    // Switches the information level on or off.
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Replaces where lines go (default: standard error, where each distinct line is written once per run, so a
    // warning repeated every frame does not flood the terminal; a sink sees every line). An empty sink
    // restores the default.
    static void SetSink(Sink sink);

  private:
    static void Write(LogLevel level, std::string_view message, const SceneObject* context);
};

}  // namespace engine
