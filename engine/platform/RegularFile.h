#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file that must be an ordinary file. The file is opened without blocking and checked before a
// byte is read, so a FIFO, a device or a folder named by mistake is refused at once instead of hanging the
// read or returning nonsense.
class RegularFile {
  public:
    enum class Status {
        Read,        // `text` holds the whole file
        Missing,     // nothing at the path (or a symbolic link to nothing)
        NotRegular,  // a folder, FIFO, socket or device
        Unreadable,  // it exists but cannot be opened or read (permission, I/O error)
        TooLarge,    // longer than the limit the caller gave
    };
    struct Result {
        Status status = Status::Missing;
        std::string text;
        // For every status but Read: what went wrong, worded to follow the file's name ("is a FIFO", "open:
        // Permission denied", "is larger than 16777216 bytes").
        std::string problem;
    };

    static Result Read(const std::filesystem::path& file, std::size_t maxBytes);
};

}  // namespace engine
