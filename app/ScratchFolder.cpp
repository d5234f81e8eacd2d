/*
 * Has the system create an unused folder and deletes its whole tree on destruction.
 */
#include "app/ScratchFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace app {

ScratchFolder::ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "stickblast-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error(pattern + ": cannot make a scratch folder: " + std::strerror(errno));
    path_ = pattern;
}

ScratchFolder::~ScratchFolder() {
    // Passing an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace app
