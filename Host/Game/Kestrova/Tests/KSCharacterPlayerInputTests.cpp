/*
 * Checks when a character announces that its input is ready. A handler records each announcement
 * while characters are possessed by controllers with and without a local player, then the count
 * and the recorded pairs are compared.
 */
#include "Engine/GameInstance.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "KestrovaTestSession.h"
#include "Player/KSCharacterPlayer.h"

#include <gtest/gtest.h>

TEST(Host_KestrovaCharacterPlayer, RaisesInputInitialisedOnceForEachInputComponentALocalPlayerGivesIt)
{
    FKestrovaTestSession Session;
    TArray<TPair<AKSCharacterPlayer*, UInputComponent*>> Raised;
    const FDelegateHandle Handle = AKSCharacterPlayer::OnPlayerInputInitialized.AddLambda(
        [&Raised](AKSCharacterPlayer* Player, UInputComponent* Input) {
            Raised.Add({Player, Input});
        });

    AKSCharacterPlayer* Local = Session.World->SpawnActor<AKSCharacterPlayer>();
    APlayerController* LocalController = Session.World->SpawnActor<APlayerController>();
    LocalController->SetPlayer(Session.GameInstance->CreateLocalPlayer());
    LocalController->Possess(Local);
    // The repeated possession gives no new input component, so it must not raise the event again.
    LocalController->Possess(Local);

    AKSCharacterPlayer* Remote = Session.World->SpawnActor<AKSCharacterPlayer>();
    // This controller was given no player, so its character stays silent and the count below is 1,
    // not 2.
    Session.World->SpawnActor<APlayerController>()->Possess(Remote);

    ASSERT_EQ(Raised.Num(), 1);
    EXPECT_EQ(Raised[0].Key, Local);
    ASSERT_NE(Raised[0].Value, nullptr);
    EXPECT_EQ(Raised[0].Value, Local->InputComponent);

    LocalController->UnPossess();
    LocalController->Possess(Local);
    ASSERT_EQ(Raised.Num(), 2) << "a new input component after a new possession";
    EXPECT_EQ(Raised[1].Value, Local->InputComponent);
    // The delegate is static and outlives this test, while the handler refers to the local array,
    // so it is taken off here.
    AKSCharacterPlayer::OnPlayerInputInitialized.Remove(Handle);
}
