#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// A file the program writes as its output (a trace, a state dump, a picture), with every failure reported:
// a write that fails (a full disk, /dev/full) or a close that reports a late error makes Close() throw, so a
// truncated file is never taken for a finished one.
class OutputFile {
  public:
    // Creates or truncates the file; throws std::runtime_error "<file>: cannot write: <reason>".
    explicit OutputFile(std::filesystem::path file);
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    // Closes without reporting; call Close() to learn whether the file is whole.
    ~OutputFile();

    // Buffers `bytes`; the first failure is remembered and reported by Close().
    void Write(std::string_view bytes);
    // Writes what is buffered and closes; throws std::runtime_error "<file>: cannot write: <reason>" when
    // any write or the close failed.
    void Close();

    // Hands what is buffered to the system now, so it survives the process being killed.
    void Flush();

    // Writes a whole file at once: Open, Write, Close.
    static void WriteAll(const std::filesystem::path& file, std::string_view bytes);

  private:
    std::filesystem::path file_;
    int fd_ = -1;
    int error_ = 0;  // the errno of the first failure
    std::string buffer_;
};

}  // namespace engine
