#pragma once

// UCLASS() in a comment is no marker, /* nor UPROPERTY() here */
#define REFLECT UFUNCTION()
#define MULTI_LINE \
    UPROPERTY() \
    int32 X;

#if 0
UCLASS()
class UHidden : public UObject
{
};
#endif

inline const char* Describe()
{
    return "USTRUCT() GENERATED_BODY()";
}

inline const char* Raw = R"x(UENUM() )" still raw)x";
