/*
 * Runs the server call by appending its arguments, the actor's world and the current host frame
 * number to Calls.
 */
#include "ServerCallTestTypes.h"

#include "Engine/Engine.h"
#include "Engine/World.h"

void AServerCallActor::Server_Configure_Implementation(int32 Count, const FString& Label, AActor* Other,
                                                       TSubclassOf<AActor> Class, const FServerCallPayload& Payload)
{
    Calls.Add({Count, Label, Other, Class.Get(), Payload, GetWorld(), UEngine::GetHostFrameNumber()});
}
