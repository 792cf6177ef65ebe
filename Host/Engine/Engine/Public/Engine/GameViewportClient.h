#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Templates/SharedPointer.h"
#include "GameViewportClient.generated.h"

class SWindow;

// The game's viewport: here only the window it is shown in.
UCLASS()
class ENGINE_API UGameViewportClient : public UObject
{
    GENERATED_BODY()

public:
    // Null while the viewport has no window.
    TSharedPtr<SWindow> GetWindow() const
    {
        return Window;
    }

    // Host API.
    void SetWindow(TSharedPtr<SWindow> InWindow)
    {
        Window = MoveTemp(InWindow);
    }

private:
    TSharedPtr<SWindow> Window;
};
