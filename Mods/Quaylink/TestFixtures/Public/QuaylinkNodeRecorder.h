/*
 * Lets a test listen to an asynchronous FTP node of whatever kind through one call, Watch, which
 * picks the matching handlers at compile time. The handlers differ by event signature and all
 * append to the one Events array, which this class never empties. A test calls Watch on a node
 * before the node can broadcast, since earlier events are not recorded.
 */
#pragma once

#include "CoreMinimal.h"
#include "FTP_ChangeDirAsyncNode.h"
#include "FTP_CommandAsyncNode.h"
#include "FTP_ConnectAsyncNode.h"
#include "FTP_DeleteAsyncNode.h"
#include "FTP_DisconnectAsyncNode.h"
#include "FTP_DownloadDirAsyncNode.h"
#include "FTP_DownloadFileAsyncNode.h"
#include "FTP_ListDirAsyncNode.h"
#include "FTP_RenameAsyncNode.h"
#include "FTP_UploadFileAsyncNode.h"
#include "UObject/Object.h"
#include <type_traits>

#include "QuaylinkNodeRecorder.generated.h"

// Binds the events of asynchronous nodes as a script's node pins do and writes down each broadcast as one line,
// the event's name first: "OnFail Not connected.", "OnProgress '' 1.50 0.50 25 4.19", in the order they came,
// from every node it watches.
UCLASS()
class QUAYLINKTESTFIXTURES_API UQuaylinkNodeRecorder : public UObject
{
    GENERATED_BODY()

public:
    // NodeType is deduced from the pointer's static type, so pass the concrete node class: a
    // base-class pointer would not match the two exact type checks. Branches not taken are
    // discarded at compile time, so they may name events that the node lacks.
    template <typename NodeType>
    void Watch(NodeType* Node)
    {
        // Checked by type because this node's OnSuccess and OnFail also carry the list; the last
        // branch would bind handlers of the wrong signature.
        if constexpr (std::is_same_v<NodeType, UFTP_ListDirAsyncNode>)
        {
            Node->OnSuccess.AddDynamic(this, &UQuaylinkNodeRecorder::OnListSuccess);
            Node->OnFail.AddDynamic(this, &UQuaylinkNodeRecorder::OnListFail);
        }
        else if constexpr (std::is_same_v<NodeType, UFTP_DownloadDirAsyncNode>)
        {
            Node->OnFinish.AddDynamic(this, &UQuaylinkNodeRecorder::OnDirectoryFinish);
            Node->OnDetermineData.AddDynamic(this, &UQuaylinkNodeRecorder::OnDetermineData);
            Node->OnFileProgress.AddDynamic(this, &UQuaylinkNodeRecorder::OnFileProgress);
        }
        else if constexpr (requires { Node->OnProgress; })
        {
            Node->OnSuccess.AddDynamic(this, &UQuaylinkNodeRecorder::OnTransferSuccess);
            Node->OnFail.AddDynamic(this, &UQuaylinkNodeRecorder::OnTransferFail);
            Node->OnProgress.AddDynamic(this, &UQuaylinkNodeRecorder::OnTransferProgress);
        }
        else if constexpr (requires { Node->OnFinish; })
        {
            Node->OnFinish.AddDynamic(this, &UQuaylinkNodeRecorder::OnFinish);
        }
        else
        {
            Node->OnSuccess.AddDynamic(this, &UQuaylinkNodeRecorder::OnSuccess);
            Node->OnFail.AddDynamic(this, &UQuaylinkNodeRecorder::OnFail);
        }
    }

    TArray<FString> Events;

    UFUNCTION()
    void OnSuccess(FString errorMessage);
    UFUNCTION()
    void OnFail(FString errorMessage);
    UFUNCTION()
    void OnFinish(FString serverMessage);
    UFUNCTION()
    void OnListSuccess(const TArray<FString>& result, FString errorMessage);
    UFUNCTION()
    void OnListFail(const TArray<FString>& result, FString errorMessage);
    // Reflected functions cannot be overloaded, so the handlers for each signature need names of
    // their own although they record the same event names.
    UFUNCTION()
    void OnTransferSuccess(FString errorMessage, float megabyteLeft, float megabyteSent, int32 percent,
                           float speedInMegabit);
    UFUNCTION()
    void OnTransferFail(FString errorMessage, float megabyteLeft, float megabyteSent, int32 percent,
                        float speedInMegabit);
    UFUNCTION()
    void OnTransferProgress(FString errorMessage, float megabyteLeft, float megabyteSent, int32 percent,
                            float speedInMegabit);
    UFUNCTION()
    void OnDirectoryFinish(FString errorMessage, int32 filesToDownload, int32 filesDownloaded, int32 percent,
                           int32 filePercent, FString file, float speedInMegabit);
    UFUNCTION()
    void OnDetermineData(FString errorMessage, int32 filesToDownload, int32 filesDownloaded, int32 percent,
                         int32 filePercent, FString file, float speedInMegabit);
    UFUNCTION()
    void OnFileProgress(FString errorMessage, int32 filesToDownload, int32 filesDownloaded, int32 percent,
                        int32 filePercent, FString file, float speedInMegabit);
};
