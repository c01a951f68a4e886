// One running copy of the game per data folder. Two copies writing one store would each keep
// their own game in memory and overwrite the other's records at every save moment, so the
// second copy is refused instead: it holds an advisory lock (flock) on a file beside the
// database for as long as it runs. The system drops the lock when the process ends in any way
// (a crash, a kill), so a lock never outlives its copy.
//
//   std::string why;
//   auto lock = platform::DataFolderLock::Take(folder, why);
//   if (!lock) { refuse to start with `why` }
#pragma once

#include <memory>
#include <string>

#include "platform/LogSink.h"

namespace platform {

class DataFolderLock {
  public:
    // The lock file's name inside the data folder.
    static constexpr const char* kFileName = "player.sqlite.lock";

    // Locks `folder` for this process. None, with `why` naming the folder, while another copy
    // holds it. A folder where no lock file can be made (read-only, no permission) is not
    // held against the player: the lock is then an empty one, with a log line.
    static std::unique_ptr<DataFolderLock> Take(const std::string& folder, std::string& why,
                                                const LogSink& log = {});

    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    bool Held() const { return descriptor_ >= 0; }

  private:
    explicit DataFolderLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_ = -1;
};

}  // namespace platform
