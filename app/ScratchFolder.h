#pragma once

#include <filesystem>

namespace app {

// A fresh folder under the system's temporary folder, removed with everything in it when this goes.
class ScratchFolder {
  public:
    // Throws std::runtime_error when no folder can be made.
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace app
