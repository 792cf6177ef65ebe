/*
 * Records each handler call before running the optional hook, so the record stands when the hook
 * acts.
 */
#include "InputProbe.h"

void UInputProbe::OnPressed()
{
    Calls.Add(TEXT("Pressed"));
    if (DuringCall)
    {
        DuringCall();
    }
}

void UInputProbe::OnValue(const FInputActionValue& Value)
{
    Calls.Add(TEXT("Value ") + Value.ToString());
    if (DuringCall)
    {
        DuringCall();
    }
}
