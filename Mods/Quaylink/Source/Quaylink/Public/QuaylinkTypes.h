#pragma once

#include "CoreMinimal.h"
#include "QuaylinkTypes.generated.h"

// What a job of the worker does.
UENUM(BlueprintType)
enum class EFTP_CommandType : uint8
{
    E_NONE = 0,
    E_CONNECT = 1,
    E_DISCONNECT = 2,
    E_LIST = 3,
    E_CHANGE_WORKING_DIR = 4,
    E_DOWNLOAD = 5,
    E_DOWNLOAD_DIR = 6,
    E_UPLOAD = 7,
    E_RENAME = 8,
    E_DELETE = 9,
    E_FILE_INFO = 10,
    E_COMMAND = 11,
};

// How a local path of a job is read: relative to the project directory, or absolute.
UENUM(BlueprintType)
enum class EFTP_ClientDirectoryType : uint8
{
    E_gd = 0,
    E_ad = 1,
};

// The address family of the command connection; IPv6 makes passive mode ask with EPSV, anything else with PASV.
UENUM(BlueprintType)
enum class EFTP_IPType : uint8
{
    E_NONE = 0,
    E_IPv4 = 1,
    E_IPv6 = 2,
};

// The transfer type that "TYPE" sets.
UENUM(BlueprintType)
enum class EFTP_DataMode : uint8
{
    E_NONE = 0,
    E_ASCII = 1,
    E_BINARY = 2,
};

// Which socket subsystem the worker takes its sockets from.
UENUM(BlueprintType)
enum class ESocketPlatformFTP : uint8
{
    DEFAULT = 0,
    SYSTEM = 1,
};

// The shape of a directory-listing line: nine columns of a Unix listing, or four of a DOS one.
UENUM(BlueprintType)
enum class EFTP_ClientParseDirectoryType : uint8
{
    E_LINUX = 0,
    E_WINDOWS = 1,
};
