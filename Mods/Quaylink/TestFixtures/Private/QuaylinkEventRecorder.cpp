/*
 * Keeps a text log of the FTP library's broadcasts for tests to compare. BindTo attaches one
 * handler to each event of a library; a handler formats its arguments into a line and passes it to
 * Record, which stores it with its arrival time. UnbindFrom detaches the handlers but leaves the
 * recorded lines in place.
 */
#include "QuaylinkEventRecorder.h"

#include "HAL/PlatformTime.h"
#include "Modules/ModuleManager.h"
#include "QuaylinkBPLibrary.h"

// The fixtures need no start-up or shut-down work, so the engine's default module class serves;
// the second argument has to match the module's name in the build.
IMPLEMENT_MODULE(FDefaultModuleImpl, QuaylinkTestFixtures)

namespace
{
    // An empty message leaves a trailing space: a success with code 250 and no text gives "delete
    // true 250 ".
    FString Outcome(const TCHAR* Event, bool bSuccess, int32 Code, const FString& Message)
    {
        return FString::Printf(TEXT("%s %s %d %s"), Event, bSuccess ? TEXT("true") : TEXT("false"), Code, *Message);
    }
}

// AddDynamic binds by function name through reflection, so each handler must stay a UFUNCTION with
// exactly its event's parameters. The class default object outlives a test, so pair this with
// UnbindFrom.
void UQuaylinkEventRecorder::BindTo(UQuaylinkBPLibrary* Library)
{
    Library->onFTPClientConnectionEventDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnConnection);
    Library->onFTPClientStatusEventDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnStatus);
    Library->onFTPClientGoToDirectoryEventDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnGoToDirectory);
    Library->onFTPClient_ListCurrentDirectoryDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnList);
    Library->onFTPClient_DownloadDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnDownload);
    Library->onFTPClient_UploadDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnUpload);
    Library->onFTPClientDeleteEventDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnDelete);
    Library->onFTPClientRenameEventDelegate.AddDynamic(this, &UQuaylinkEventRecorder::OnRename);
}

void UQuaylinkEventRecorder::UnbindFrom(UQuaylinkBPLibrary* Library)
{
    Library->onFTPClientConnectionEventDelegate.RemoveAll(this);
    Library->onFTPClientStatusEventDelegate.RemoveAll(this);
    Library->onFTPClientGoToDirectoryEventDelegate.RemoveAll(this);
    Library->onFTPClient_ListCurrentDirectoryDelegate.RemoveAll(this);
    Library->onFTPClient_DownloadDelegate.RemoveAll(this);
    Library->onFTPClient_UploadDelegate.RemoveAll(this);
    Library->onFTPClientDeleteEventDelegate.RemoveAll(this);
    Library->onFTPClientRenameEventDelegate.RemoveAll(this);
}

void UQuaylinkEventRecorder::OnConnection(bool success, int32 code, FString serverMessage)
{
    Record(Outcome(TEXT("connection"), success, code, serverMessage));
}

void UQuaylinkEventRecorder::OnStatus(bool success, int32 code, FString serverMessage)
{
    Record(Outcome(TEXT("status"), success, code, serverMessage));
}

void UQuaylinkEventRecorder::OnGoToDirectory(bool success, int32 code, FString serverMessage, FString currentDir)
{
    Record(Outcome(TEXT("directory"), success, code, serverMessage) + TEXT(" | ") + currentDir);
}

// Names are joined with a bar, so "a" and "b" give "list a|b", and an empty list gives "list "
// with nothing after the space.
void UQuaylinkEventRecorder::OnList(const TArray<FString>& fileList)
{
    Record(TEXT("list ") + FString::Join(fileList, TEXT("|")));
}

void UQuaylinkEventRecorder::OnDownload(bool end, float megabyteLeft, float megabyteSent, int32 percent,
                                        float speedInMegabit)
{
    Record(FString::Printf(TEXT("download %s %g %g %d %g"), end ? TEXT("true") : TEXT("false"), megabyteLeft,
                           megabyteSent, percent, speedInMegabit));
}

void UQuaylinkEventRecorder::OnUpload(bool end, float megabyteLeft, float megabyteSent, int32 percent,
                                      float speedInMegabit)
{
    Record(FString::Printf(TEXT("upload %s %g %g %d %g"), end ? TEXT("true") : TEXT("false"), megabyteLeft,
                           megabyteSent, percent, speedInMegabit));
}

void UQuaylinkEventRecorder::OnDelete(bool success, int32 code, FString serverMessage)
{
    Record(Outcome(TEXT("delete"), success, code, serverMessage));
}

void UQuaylinkEventRecorder::OnRename(bool success, int32 code, FString serverMessage)
{
    Record(Outcome(TEXT("rename"), success, code, serverMessage));
}

// Both arrays grow together here, so Seconds[i] is the arrival time of Events[i]; adding to one
// alone would break that pairing.
void UQuaylinkEventRecorder::Record(FString Line)
{
    Events.Add(MoveTemp(Line));
    Seconds.Add(FPlatformTime::Seconds());
}
