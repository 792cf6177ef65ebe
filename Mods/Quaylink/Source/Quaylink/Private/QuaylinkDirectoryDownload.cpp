#include "FTP_DownloadDirAsyncNode.h"
#include "HAL/PlatformFile.h"
#include "HAL/PlatformFileManager.h"
#include "Misc/Paths.h"
#include "QuaylinkBPLibrary.h"
#include "QuaylinkLocalPath.h"
#include "QuaylinkThread.h"
#include "TransferProgress.h"

namespace
{
    bool IsControlCharacter(TCHAR Character)
    {
        return Character < 0x20 || Character == 0x7F;
    }

    // A name that stands for one entry of the listed folder. The local paths are built from these names, so a
    // name that leads elsewhere ("..", "a/../../x", "/etc/x") would write outside the target folder; and the
    // server paths too, where a control character could end the command early or mean something else.
    bool IsPlainEntryName(const FString& Name)
    {
        if (Name.IsEmpty() || Name == TEXT(".") || Name == TEXT(".."))
        {
            return false;
        }
        for (TCHAR Character : Name)
        {
            if (Character == TEXT('/') || Character == TEXT('\\') || IsControlCharacter(Character))
            {
                return false;
            }
        }
        return true;
    }

    // The name as a status or log text shows it: each control character as \xHH, so a listed name cannot break
    // a line or hide what follows it.
    FString Escaped(const FString& Name)
    {
        FString Text;
        for (TCHAR Character : Name)
        {
            if (IsControlCharacter(Character))
            {
                Text += FString::Printf(TEXT("\\x%02X"), uint32(Character));
            }
            else
            {
                Text.AppendChar(Character);
            }
        }
        return Text;
    }

    // A server folder spelt only with slashes is the root.
    bool IsRootFolder(const FString& Folder)
    {
        return !Folder.IsEmpty() && Folder.Replace(TEXT("/"), TEXT("")).IsEmpty();
    }

    // The server path of an entry of a folder; the root's entries get one slash before their name, not two.
    FString EntryPath(const FString& Folder, const FString& Name)
    {
        return (IsRootFolder(Folder) ? FString(TEXT("/")) : Folder + TEXT("/")) + Name;
    }

    // The server path of a subfolder to walk: a folder named by an empty path is the current one.
    FString SubfolderPath(const FString& Folder, const FString& Name)
    {
        return Folder.IsEmpty() ? Name : EntryPath(Folder, Name);
    }
}

void FQuaylinkThread::createDownloadJobyRecursive(TArray<FFTPJobDataStruct>& jobs, FString localDirectory,
                                                  FString serverDirectory, EFTP_ClientDirectoryType directoryType,
                                                  UFTP_DownloadDirAsyncNode* node, bool includingSubdirectories,
                                                  int32 depth)
{
    const bool bAbsolute = directoryType == EFTP_ClientDirectoryType::E_ad;
    FFTPJobDataStruct Listing;
    Listing.commandType = EFTP_CommandType::E_LIST;
    Listing.sourcePath = serverDirectory;
    for (const FString& Line : list(Listing))
    {
        if (!transferAllowed)
        {
            break;
        }
        bool bIsDirectory = false;
        FString Permissions, Hardlinks, Owner, Group, Date1, Date2, Date3, Name;
        int64 Size = 0;
        UQuaylinkBPLibrary::breakDirectoryList(EFTP_ClientParseDirectoryType::E_LINUX, Line, bIsDirectory,
                                               Permissions, Hardlinks, Owner, Group, Size, Date1, Date2, Date3,
                                               Name);
        if (Permissions.IsEmpty() || skipsWalkEntry(Permissions, Name, serverDirectory))
        {
            continue;
        }
        const FString LocalPath = localDirectory + TEXT("/") + Name;
        const FString ServerPath = SubfolderPath(serverDirectory, Name);
        if (bIsDirectory)
        {
            if (!includingSubdirectories)
            {
                continue;
            }
            if (depth + 1 >= MaxWalkDepth)
            {
                const FString Text = FString::Printf(
                    TEXT("FTP Client Download: Skipped a folder more than %d levels deep: "), MaxWalkDepth) +
                                     ServerPath;
                if (writeLogs)
                {
                    UE_LOG(LogTemp, Warning, TEXT("%s"), *Text);
                }
                fireStatusEvent(false, 0, Text);
                continue;
            }
            const FString Resolved = QuaylinkLocalPath(bAbsolute, LocalPath);
            if (FPaths::DirectoryExists(Resolved) ||
                FPlatformFileManager::Get().GetPlatformFile().CreateDirectory(*Resolved))
            {
                createDownloadJobyRecursive(jobs, LocalPath, ServerPath, directoryType, node, includingSubdirectories,
                                            depth + 1);
            }
        }
        else if (Size != 0)
        {
            FFTPJobDataStruct File;
            File.commandType = EFTP_CommandType::E_DOWNLOAD;
            File.resume = true;
            // An empty folder gives "/" + name, which the download fetches by its bare name from the current
            // folder; the root's files keep their slash.
            File.sourcePath = EntryPath(serverDirectory, Name);
            File.keepServerPath = IsRootFolder(serverDirectory);
            File.targetPath = localDirectory;
            File.directoryType = directoryType;
            File.fileSize = Size;
            jobs.Add(File);
        }
        else
        {
            // An empty file needs no transfer; one that cannot be made is passed over. Like any fresh download it
            // never replaces a file that is there already.
            const FString Resolved = QuaylinkLocalPath(bAbsolute, LocalPath);
            if (!FPaths::FileExists(Resolved))
            {
                delete IPlatformFile::GetPlatformPhysical().OpenWrite(*Resolved);
            }
        }
    }
    if (node != nullptr)
    {
        node->jobComplete(FString(), 1, jobs.Num(), 0, 0, 0, serverDirectory, 0);
    }
}

bool FQuaylinkThread::skipsWalkEntry(const FString& permissions, const FString& name, const FString& serverDirectory)
{
    FString Text;
    if (permissions.StartsWith(TEXT("l")))
    {
        // Its name column also holds the link's target, and what it points to may lie anywhere.
        Text = TEXT("FTP Client Download: Skipped a symbolic link: ") + Escaped(SubfolderPath(serverDirectory, name));
    }
    else if (!IsPlainEntryName(name))
    {
        Text = TEXT("FTP Client Download: Skipped a name that is no plain file or folder name: ") + Escaped(name);
    }
    else
    {
        return false;
    }
    if (writeLogs)
    {
        UE_LOG(LogTemp, Warning, TEXT("%s"), *Text);
    }
    fireStatusEvent(false, 0, Text);
    return true;
}

void FQuaylinkThread::downloadDir(FFTPJobDataStruct& job)
{
    UFTP_DownloadDirAsyncNode* Node = job.downloadDirNode;
    if (Node == nullptr)
    {
        return;
    }
    TArray<FFTPJobDataStruct> Jobs;
    createDownloadJobyRecursive(Jobs, job.targetPath, job.sourcePath, job.directoryType, Node,
                                job.includingSubdirectories);
    const int32 Count = Jobs.Num();
    int32 Done = 0;
    int32 Percent = 0;
    FString Error;
    FString File;
    while (Done < Count && transferAllowed)
    {
        FFTPJobDataStruct& FileJob = Jobs[Done];
        File = FileJob.sourcePath;
        // Through this pointer the progress of the single file reaches the folder's node while
        // download runs.
        FileJob.downloadDirNode = Node;
        if (FileJob.fileSize > 0)
        {
            Error = download(FileJob);
            // An empty string means success. On an error Done is not raised, so it counts only the
            // files that came through.
            if (!Error.IsEmpty())
            {
                break;
            }
        }
        ++Done;
        // The share is counted in files, not in bytes, so a large file weighs as much as a small
        // one.
        Percent = FTransferProgress::PercentOf(Done, Count);
        Node->jobComplete(FString(), 3, Count, Done, Percent, 100, File, 0);
    }
    // The last figures go out once more as state 3, and state 2 then closes the job, also when
    // there were no files. A stop through transferAllowed leaves Error empty, so there only Done
    // being below Count shows that files are missing.
    Node->jobComplete(Error, 3, Count, Done, Percent, 0, File, 0);
    Node->jobComplete(Error, 2, Count, Done, Percent, 0, FString(), 0);
}
