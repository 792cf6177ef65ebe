#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"

#include "InputCoreTypes.generated.h"

struct FKeyDetails;

// A key, button or axis of a keyboard, mouse or gamepad, known by its name ("LeftShift", "MouseScrollUp").
// A key whose name no device has is kept as written but is not valid.
USTRUCT(BlueprintType)
struct INPUTCORE_API FKey
{
    GENERATED_BODY()

    FKey() = default;
    FKey(FName InName)
        : KeyName(InName)
    {
    }
    FKey(const TCHAR* InName)
        : KeyName(InName)
    {
    }

    bool IsValid() const;
    FName GetFName() const
    {
        return KeyName;
    }
    FString ToString() const
    {
        return KeyName.ToString();
    }
    // The long form reads "Left Shift", the short one "Shift"; a key without details shows its name.
    FText GetDisplayName(bool bLongDisplayName = true) const;

    bool IsModifierKey() const;
    bool IsGamepadKey() const;
    bool IsMouseButton() const;
    // An analog axis rather than a button.
    bool IsAxis1D() const;

    bool operator==(const FKey& Other) const
    {
        return KeyName == Other.KeyName;
    }
    bool operator!=(const FKey& Other) const
    {
        return !(*this == Other);
    }

    friend uint32 GetTypeHash(const FKey& Key)
    {
        return GetTypeHash(Key.KeyName);
    }

private:
    const FKeyDetails* GetDetails() const;

    UPROPERTY()
    FName KeyName;
};

struct INPUTCORE_API FKeyDetails
{
    enum EKeyFlags : uint8
    {
        NoFlags = 0,
        ModifierKey = 1 << 0,
        GamepadKey = 1 << 1,
        MouseButton = 1 << 2,
        Axis1D = 1 << 3,
    };

    FKey Key;
    FText LongDisplayName;
    // Empty when the long form is also the short one.
    FText ShortDisplayName;
    uint8 Flags = NoFlags;
};

// The keys the platform knows.
struct INPUTCORE_API EKeys
{
    static const FKey AnyKey;

    static const FKey MouseX;
    static const FKey MouseY;
    static const FKey MouseScrollUp;
    static const FKey MouseScrollDown;
    static const FKey MouseWheelAxis;
    static const FKey LeftMouseButton;
    static const FKey RightMouseButton;
    static const FKey MiddleMouseButton;

    static const FKey BackSpace;
    static const FKey Tab;
    static const FKey Enter;
    static const FKey Escape;
    static const FKey SpaceBar;
    static const FKey Left;
    static const FKey Up;
    static const FKey Right;
    static const FKey Down;
    static const FKey Delete;

    static const FKey Zero;
    static const FKey One;
    static const FKey Two;
    static const FKey Three;
    static const FKey Four;
    static const FKey Five;
    static const FKey Six;
    static const FKey Seven;
    static const FKey Eight;
    static const FKey Nine;

    static const FKey A;
    static const FKey B;
    static const FKey C;
    static const FKey D;
    static const FKey E;
    static const FKey F;
    static const FKey G;
    static const FKey H;
    static const FKey I;
    static const FKey J;
    static const FKey K;
    static const FKey L;
    static const FKey M;
    static const FKey N;
    static const FKey O;
    static const FKey P;
    static const FKey Q;
    static const FKey R;
    static const FKey S;
    static const FKey T;
    static const FKey U;
    static const FKey V;
    static const FKey W;
    static const FKey X;
    static const FKey Y;
    static const FKey Z;

    static const FKey LeftShift;
    static const FKey RightShift;
    static const FKey LeftControl;
    static const FKey RightControl;
    static const FKey LeftAlt;
    static const FKey RightAlt;

    static const FKey Gamepad_LeftX;
    static const FKey Gamepad_LeftY;
    static const FKey Gamepad_RightX;
    static const FKey Gamepad_RightY;
    static const FKey Gamepad_LeftTriggerAxis;
    static const FKey Gamepad_RightTriggerAxis;
    static const FKey Gamepad_FaceButton_Bottom;
    static const FKey Gamepad_FaceButton_Right;
    static const FKey Gamepad_FaceButton_Left;
    static const FKey Gamepad_FaceButton_Top;
    static const FKey Gamepad_LeftShoulder;
    static const FKey Gamepad_RightShoulder;
    static const FKey Gamepad_LeftThumbstick;
    static const FKey Gamepad_RightThumbstick;

    // Null for a name that no device has.
    static const FKeyDetails* GetKeyDetails(const FKey& Key);
    // In the order above.
    static void GetAllKeys(TArray<FKey>& OutKeys);
};
