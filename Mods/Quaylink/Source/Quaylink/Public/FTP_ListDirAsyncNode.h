#pragma once

#include "CoreMinimal.h"
#include "FTPJobDataStruct.h"
#include "Kismet/BlueprintAsyncActionBase.h"

#include "FTP_ListDirAsyncNode.generated.h"

// Lists a server directory or file as list does and hands over the listing's lines.
UCLASS()
class QUAYLINK_API UFTP_ListDirAsyncNode : public UBlueprintAsyncActionBase
{
    GENERATED_BODY()

public:
    DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FFTPListDirDelegate, const TArray<FString>&, result, FString,
                                                 errorMessage);

    UFTP_ListDirAsyncNode();

    UPROPERTY(BlueprintAssignable)
    FFTPListDirDelegate OnSuccess;
    UPROPERTY(BlueprintAssignable)
    FFTPListDirDelegate OnFail;

    UFUNCTION(BlueprintCallable, Category = "Quaylink|Nodes", meta = (BlueprintInternalUseOnly = "true"))
    static UFTP_ListDirAsyncNode* listAsyncNode(FString optionalDirectoryOrFile);

    virtual void BeginDestroy() override;
    virtual void Activate() override;

    // Worker thread: the listing's lines on success, the failing reply otherwise. The lines are copied.
    void jobComplete(FString errorMessage, bool success, const TArray<FString>& result);

    // Filled by the factory; Activate queues a copy, and the worker reaches the node through its slot.
    FFTPJobDataStruct job;
};
