#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace fuzz {

// A file in a folder of this process's own under the temporary directory, rewritten with each input so the
// loaders read it the way they read a player's file. The folder is emptied at every write, so files a loader
// leaves next to it (kept-aside copies, temporaries) never carry over from one input to the next.
class ScratchFile {
  public:
    // `relative` is the file's path inside the folder, e.g. "levels/fuzz.json".
    explicit ScratchFile(const std::filesystem::path& relative);
    ~ScratchFile();

    const std::filesystem::path& Write(const std::uint8_t* data, std::size_t size);
    const std::filesystem::path& path() const { return file_; }
    const std::filesystem::path& folder() const { return folder_; }

  private:
    std::filesystem::path folder_;
    std::filesystem::path file_;
};

}  // namespace fuzz
