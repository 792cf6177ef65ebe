#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "QuaylinkEventRecorder.generated.h"

class UQuaylinkBPLibrary;

// Binds every event of the script library as a script would and writes down each broadcast as one line, such as
// "connection false 530 530 Login incorrect.", in the order they came.
UCLASS()
class QUAYLINKTESTFIXTURES_API UQuaylinkEventRecorder : public UObject
{
    GENERATED_BODY()

public:
    void BindTo(UQuaylinkBPLibrary* Library);
    void UnbindFrom(UQuaylinkBPLibrary* Library);

    TArray<FString> Events;
    // When each event arrived on the game thread (FPlatformTime::Seconds), beside Events.
    TArray<double> Seconds;

    UFUNCTION()
    void OnConnection(bool success, int32 code, FString serverMessage);
    UFUNCTION()
    void OnStatus(bool success, int32 code, FString serverMessage);
    UFUNCTION()
    void OnGoToDirectory(bool success, int32 code, FString serverMessage, FString currentDir);
    UFUNCTION()
    void OnList(const TArray<FString>& fileList);
    UFUNCTION()
    void OnDownload(bool end, float megabyteLeft, float megabyteSent, int32 percent, float speedInMegabit);
    UFUNCTION()
    void OnUpload(bool end, float megabyteLeft, float megabyteSent, int32 percent, float speedInMegabit);
    UFUNCTION()
    void OnDelete(bool success, int32 code, FString serverMessage);
    UFUNCTION()
    void OnRename(bool success, int32 code, FString serverMessage);

private:
    void Record(FString Line);
};
