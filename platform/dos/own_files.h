// Where the programs' own files are read and written. Run from the folder
// they were built in, everything sits together there, as on DOS: the
// programs, the help files and ARV.CFG. Installed under a prefix P, the
// programs sit in P/bin, the help files in P/share/chanprog, and each
// user's settings in $XDG_CONFIG_HOME/chanprog (else ~/.config/chanprog).
// That shared folder beside the programs' folder tells the two apart.
#pragma once
#include <string>

namespace dos {

// Host folders, each ending in '/'.
struct OwnFolders {
    std::string programs;  // chanprog and pacetest
    std::string shared;    // the help files, and the settings a user starts from
    std::string user;      // the user's settings; empty when they stay in shared
};

// The folders of programs that live in `programs` (ending in '/').
OwnFolders own_folders(const std::string& programs);

// The running program's, found once from the host's record of it.
const OwnFolders& own_folders();

// "HOME Is Not An Absolute Path" when the programs are installed and HOME,
// set but not absolute, leaves the user no settings folder: ARV.CFG would
// then be written into the shared folder, for every user. Empty otherwise,
// also run from the build folder, which needs no HOME.
std::string own_folders_fault(const OwnFolders& folders = own_folders());

// The DOS name of the running program's shared folder, ending in '\'.
std::string program_directory();

enum class Access { read, write };

// The settings file that stands in for `own`, the DOS name of a file in the
// program directory: the file of that name in the user folder, for reading
// only when the user has it; `own` itself when there is no user folder.
// For writing, the user folder is made when missing.
std::string settings_file(const std::string& own, Access access, const OwnFolders& folders = own_folders());

}  // namespace dos
