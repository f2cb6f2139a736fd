#pragma once

// Why a file could not be written, as the user is told it: the common failures in the
// program's own words, whichever system's numbering the window's file calls report them in,
// and the system's text for every other.

#include <string>
#include <string_view>

namespace form {

/// The failures a user can mend by choosing another place, in words of the program's own.
enum class FileError {
    Other,         ///< any other: the system's text is given
    ReadOnly,      ///< the disk or the folder cannot be written at all
    NoRoom,        ///< the disk (or the user's quota) is full
    NoPermission,  ///< the user may not write there
    NoFolder,      ///< the folder named is not there
};

/// The FileError of an errno value from a failed open, write, flush or rename.
FileError posixFileError(int code);
/// The FileError of a Windows system error code (GetLastError) from the same calls.
FileError windowsFileError(unsigned long code);

/// The reason given for a failed write: the program's text for a common error, else
/// `systemText` (UTF-8), the system's own.
std::string fileErrorReason(FileError error, std::string_view systemText);

}  // namespace form
