#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "QuaylinkTypes.h"
#include <atomic>

#include "QuaylinkBPLibrary.generated.h"

class FQuaylinkThread;
class ISocketSubsystem;
class UDNSClientFTP;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FFTPClientConnectionEventDelegate, bool, success, int32, code,
                                               FString, serverMessage);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FFTPClientStatusEventDelegate, bool, success, int32, code, FString,
                                               serverMessage);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FourParams(FFTPClientGoToDirectoryEventDelegate, bool, success, int32, code,
                                              FString, serverMessage, FString, currentDir);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FFTPClient_ListCurrentDirectoryDelegate, const TArray<FString>&,
                                            fileList);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FFTPClient_DownloadDelegate, bool, end, float, megabyteLeft, float,
                                              megabyteSent, int32, percent, float, speedInMegabit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FFTPClient_UploadDelegate, bool, end, float, megabyteLeft, float,
                                              megabyteSent, int32, percent, float, speedInMegabit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FFTPClientDeleteEventDelegate, bool, success, int32, code, FString,
                                               serverMessage);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FFTPClientRenameEventDelegate, bool, success, int32, code, FString,
                                               serverMessage);

// The script face of the FTP client. Its class default object, built when the module's classes register, is the
// one library that every script function and event uses; its constructor starts the worker thread, which runs
// every job in the order queued and reports on the game thread through the events below.
UCLASS()
class QUAYLINK_API UQuaylinkBPLibrary : public UBlueprintFunctionLibrary
{
    GENERATED_BODY()

public:
    UQuaylinkBPLibrary();

    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClientConnectionEventDelegate onFTPClientConnectionEventDelegate;
    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClientStatusEventDelegate onFTPClientStatusEventDelegate;
    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClientGoToDirectoryEventDelegate onFTPClientGoToDirectoryEventDelegate;
    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClient_ListCurrentDirectoryDelegate onFTPClient_ListCurrentDirectoryDelegate;
    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClient_DownloadDelegate onFTPClient_DownloadDelegate;
    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClient_UploadDelegate onFTPClient_UploadDelegate;
    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClientDeleteEventDelegate onFTPClientDeleteEventDelegate;
    UPROPERTY(BlueprintAssignable, Category = "Quaylink|Events")
    FFTPClientRenameEventDelegate onFTPClientRenameEventDelegate;

    // The resolver that a connect asks when the operating system cannot resolve the host name: an IPv4 address
    // and a port. Each job takes a copy when it is queued; a change takes effect from the next connect queued.
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quaylink|Settings")
    FString fallbackDNSServer = TEXT("1.1.1.1");
    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Quaylink|Settings")
    int32 fallbackDNSPort = 53;

    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* connectToFTP_Server(FString domainOrIP, int32 port, FString user, FString password,
                                                   bool writeLogs, bool tellServerToUseUTF8);
    // Cancels the transfer under way first, so the disconnect does not wait for it.
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* disconnectFTP_Server();
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* list(FString optionalDirectoryOrFile);
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* changeWorkingDirectory(FString directory);
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* goToParentWorkingDirectory();
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* downloadFile(bool resume, FString filePathWithFileOnServer, FString downloadDir,
                                            EFTP_ClientDirectoryType directoryType);
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* uploadFile(bool resume, FString localFilePathWithFile,
                                          EFTP_ClientDirectoryType directoryType, FString filePathOnServer);
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* renameFile(FString oldFileName, FString newFileName);
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* deleteFile(FString fileName);
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static UQuaylinkBPLibrary* sendFTP_Command(FString command, FString optionalParamter);
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static void cancelFileTransfer();
    // SYSTEM switches to the operating system's socket subsystem for the rest of the process; DEFAULT changes
    // nothing.
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static void changeSocketPlatform(ESocketPlatformFTP platform);
    UFUNCTION(BlueprintPure, Category = "Quaylink")
    static UQuaylinkBPLibrary* getFTP_ClientTarget();

    // Splits one line of a server's directory listing into its columns; writes nothing unless the line has the
    // columns of its type.
    UFUNCTION(BlueprintCallable, Category = "Quaylink")
    static void breakDirectoryList(EFTP_ClientParseDirectoryType type, FString directoryLine, bool& isDirectory,
                                   FString& permissions, FString& hardlinks, FString& owner, FString& group,
                                   int64& size, FString& date1, FString& date2, FString& date3, FString& name);

    // Named after the event types; scripts cannot call them and they do nothing.
    UFUNCTION()
    void FTPClientConnectionEventDelegate(bool success, int32 code, FString serverMessage);
    UFUNCTION()
    void FTPClientStatusEventDelegate(bool success, int32 code, FString serverMessage);
    UFUNCTION()
    void FTPClientGoToDirectoryEventDelegate(bool success, int32 code, FString serverMessage, FString currentDir);
    UFUNCTION()
    void FTPClient_ListCurrentDirectoryDelegate(const TArray<FString>& fileList);
    UFUNCTION()
    void FTPClient_DownloadDelegate(bool end, float megabyteLeft, float megabyteSent, int32 percent,
                                    float speedInMegabit);
    UFUNCTION()
    void FTPClient_UploadDelegate(bool end, float megabyteLeft, float megabyteSent, int32 percent,
                                  float speedInMegabit);
    UFUNCTION()
    void FTPClientDeleteEventDelegate(bool success, int32 code, FString serverMessage);
    UFUNCTION()
    void FTPClientRenameEventDelegate(bool success, int32 code, FString serverMessage);

    // Hands the job to this library's worker, when it has one. The asynchronous nodes queue through this.
    void addJobToThread(FFTPJobDataStruct& job);
    void cancelFileTransferNonStatic();

    // The worker thread's side: the subsystem every address and socket comes from, and host-name resolution.
    static ISocketSubsystem* getSocketSubSystem();
    // The fallback lookup asks the resolver given (the connect job's copy of the setting), never the setting
    // itself, which the game thread may be rewriting.
    FString resolveDomain(FString domain, const FString& dnsServerAddress, int32 dnsServerPort);

    // The library whose constructor ran last: the class default object.
    static UQuaylinkBPLibrary* FTPClientBPLibrary;

private:
    // Made on the game thread, when the first connect is queued (before the worker could need it) or by a lookup
    // that runs there, and kept for the life of the process (the reflected reference holds it).
    UPROPERTY()
    TObjectPtr<UDNSClientFTP> dnsClient = nullptr;

    FQuaylinkThread* workerThread = nullptr;
    // Written on the game thread, read by the worker at its next socket operation.
    std::atomic<bool> useSystemSocketPlatform{false};

    static UQuaylinkBPLibrary* queueJob(FFTPJobDataStruct& job);
    void ensureDNSClient();
};
