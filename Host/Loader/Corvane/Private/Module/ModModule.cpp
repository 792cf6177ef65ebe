/*
 * Gives lifecycle phases a base handler that does nothing.
 */
#include "Module/ModModule.h"

void UModModule::DispatchLifecycleEvent(ELifecyclePhase Phase)
{
    (void)Phase;
}
