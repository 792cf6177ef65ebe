/*
 * Exercises the per-world session settings: reading options by key and type, and telling
 * subscribers of changes. Setting a value stores it and calls the subscribers of that key if it
 * differs from the old one. On the game thread the call happens at once, while a change from
 * another thread is held until the engine ticks.
 */
#include "LoaderTestSession.h"

#include "Async/TaskGraphInterfaces.h"
#include "TestConfigListener.h"

#include <thread>

namespace
{
    // One notification, as the subscriber received it.
    struct FUpdate
    {
        FString Key;
        FVariant Value;
    };
}

class Host_SessionSettings : public FLoaderTestSession
{
protected:
    void SetUp() override
    {
        FLoaderTestSession::SetUp();
        // The initial value is set before the world, and with it the manager, exists. The tests
        // then read 4 without having set it themselves.
        USessionSettingsManager::SetInitialOptionValue(TEXT("Tandemor.MinConnections"), FVariant(4.f));
        Manager = StartWorld(NM_Standalone)->GetSubsystem<USessionSettingsManager>();
        ASSERT_NE(Manager, nullptr);
    }

    USessionSettingsManager* Manager = nullptr;
};

TEST_F(Host_SessionSettings, ChangeReachesItsSubscriberOncePerChange)
{
    TArray<FUpdate> Updates;
    Manager->SubscribeToOptionUpdate(TEXT("Tandemor.MinConnections"),
                                     FOnOptionUpdated::CreateLambda([&Updates](FString Key, FVariant Value) {
                                         EXPECT_TRUE(IsInGameThread());
                                         Updates.Add({Key, Value});
                                     }));
    EXPECT_FLOAT_EQ(Manager->GetFloatOptionValue(TEXT("Tandemor.MinConnections")), 4.f);

    // Setting the value already held, 4, is no change, so nobody is notified.
    Manager->SetFloatOptionValue(TEXT("Tandemor.MinConnections"), 4.f);
    EXPECT_TRUE(Updates.IsEmpty());

    Manager->SetFloatOptionValue(TEXT("Tandemor.MinConnections"), 7.9f);
    // Another key changes too, yet the count below stays at 1 because subscriptions are per key.
    Manager->SetBoolOptionValue(TEXT("Tandemor.IgnorePowerPolesBool"), true);
    ASSERT_EQ(Updates.Num(), 1);
    EXPECT_EQ(Updates[0].Key, TEXT("Tandemor.MinConnections"));
    EXPECT_FLOAT_EQ(Updates[0].Value.GetValue<float>(), 7.9f);
    EXPECT_FLOAT_EQ(Manager->GetFloatOptionValue(TEXT("Tandemor.MinConnections")), 7.9f);
    EXPECT_TRUE(Manager->GetBoolOptionValue(TEXT("Tandemor.IgnorePowerPolesBool")));
}

TEST_F(Host_SessionSettings, UnknownKeysAndOtherTypesReadZeroAndFalse)
{
    // Stored as a bool, this reads as 0 and not 1 when asked for as a float: values are not
    // converted between types.
    Manager->SetBoolOptionValue(TEXT("Flag"), true);
    EXPECT_EQ(Manager->GetFloatOptionValue(TEXT("Missing")), 0.f);
    EXPECT_FALSE(Manager->GetBoolOptionValue(TEXT("Missing")));
    EXPECT_EQ(Manager->GetFloatOptionValue(TEXT("Flag")), 0.f);
    EXPECT_FALSE(Manager->GetBoolOptionValue(TEXT("Tandemor.MinConnections")));
}

TEST_F(Host_SessionSettings, WeakSubscriberStopsOnceItsObjectIsGone)
{
    UTestConfigListener* Listener = NewObject<UTestConfigListener>();
    // The binding is tied to the listener's lifetime, though the lambda itself holds a plain
    // pointer to it.
    Manager->SubscribeToOptionUpdate(TEXT("Tandemor.MinConnections"),
                                     FOnOptionUpdated::CreateWeakLambda(Listener, [Listener](FString, FVariant) {
                                         ++Listener->NumChanges;
                                     }));
    Manager->SetFloatOptionValue(TEXT("Tandemor.MinConnections"), 5.f);
    EXPECT_EQ(Listener->NumChanges, 1);

    Listener->MarkAsGarbage();
    CollectGarbage();
    // Had the binding outlived its object, this would write through a dangling pointer. The
    // counter cannot be read any more, so the check is that the call completes without touching
    // it.
    Manager->SetFloatOptionValue(TEXT("Tandemor.MinConnections"), 6.f);
}

TEST_F(Host_SessionSettings, ChangeFromAnotherThreadReachesSubscribersOnTheGameThreadAtTheNextTick)
{
    int32 Calls = 0;
    Manager->SubscribeToOptionUpdate(TEXT("Tandemor.MinConnections"),
                                     FOnOptionUpdated::CreateLambda([&Calls](FString, FVariant) {
                                         EXPECT_TRUE(IsInGameThread());
                                         ++Calls;
                                     }));
    // Joining first means the set has finished before the count is read, so a count of 0 shows the
    // notification was deferred, not merely slow.
    std::thread([this] { Manager->SetFloatOptionValue(TEXT("Tandemor.MinConnections"), 9.f); }).join();
    EXPECT_EQ(Calls, 0);
    TickEngine();
    EXPECT_EQ(Calls, 1);
    EXPECT_FLOAT_EQ(Manager->GetFloatOptionValue(TEXT("Tandemor.MinConnections")), 9.f);
}
