#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "AkGameplayTypes.generated.h"

// Called back as a posted event plays, for the kinds of callback its mask asks for.
DECLARE_DYNAMIC_DELEGATE_OneParam(FOnAkPostEventCallback, int32, CallbackType);

// A sound file that an event plays in place of one of its sources.
USTRUCT(BlueprintType)
struct AKAUDIO_API FAkExternalSourceInfo
{
    GENERATED_BODY()

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
    FString ExternalSrcName;

    UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Audio")
    FString FileName;
};
