/*
 * Supplies a base input step that ignores the stack it is given.
 */
#include "GameFramework/PlayerInput.h"

void UPlayerInput::ProcessInputStack(const TArray<UInputComponent*>&, float, bool)
{
}
