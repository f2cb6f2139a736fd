#include "form/file_errors.h"

#include "form/texts.h"

#include <cerrno>

namespace form {
namespace {

// Windows' system error codes (winerror.h), which this library cannot include: the values are
// part of the system's interface and never change.
constexpr unsigned long errorFileNotFound = 2;
constexpr unsigned long errorPathNotFound = 3;
constexpr unsigned long errorAccessDenied = 5;
constexpr unsigned long errorWriteProtect = 19;
constexpr unsigned long errorHandleDiskFull = 39;
constexpr unsigned long errorDiskFull = 112;
constexpr unsigned long errorInvalidDrive = 15;

}  // namespace

FileError posixFileError(int code) {
    switch (code) {
        case EROFS:
            return FileError::ReadOnly;
        case ENOSPC:
#ifdef EDQUOT  // POSIX's, which not every C library has
        case EDQUOT:
#endif
            return FileError::NoRoom;
        case EACCES:
        case EPERM:
            return FileError::NoPermission;
        case ENOENT:
        case ENOTDIR:
            return FileError::NoFolder;
        default:
            return FileError::Other;
    }
}

FileError windowsFileError(unsigned long code) {
    switch (code) {
        case errorWriteProtect:
            return FileError::ReadOnly;
        case errorDiskFull:
        case errorHandleDiskFull:
            return FileError::NoRoom;
        case errorAccessDenied:
            return FileError::NoPermission;
        // A file is created, never looked for: a name that is not found is a folder's.
        case errorFileNotFound:
        case errorPathNotFound:
        case errorInvalidDrive:
            return FileError::NoFolder;
        default:
            return FileError::Other;
    }
}

std::string fileErrorReason(FileError error, std::string_view systemText) {
    switch (error) {
        case FileError::ReadOnly:
            return std::string(texts::fileReadOnly);
        case FileError::NoRoom:
            return std::string(texts::fileNoRoom);
        case FileError::NoPermission:
            return std::string(texts::fileNoPermission);
        case FileError::NoFolder:
            return std::string(texts::fileNoFolder);
        case FileError::Other:
            break;
    }
    return std::string(systemText);
}

}  // namespace form
