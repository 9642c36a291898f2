#include "Classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what it is told and when it goes.
class Probe : public TComponent {
public:
    Probe(TComponent* owner, std::string name, std::vector<std::string>* log) : TComponent(nullptr), FLog(log)
    {
        SetName(name);
        if (owner) owner->InsertComponent(this);
    }
    ~Probe() override
    {
        // Freed here, while this object can still hear about them.
        Destroying();
        DestroyComponents();
        FLog->push_back("free " + Name());
    }
    std::vector<std::string>* FLog;

protected:
    void Notification(TComponent* c, TOperation op) override
    {
        if (c != this)
            FLog->push_back(Name() + (op == TOperation::opInsert ? " +" : " -") + c->Name() +
                            (c->ComponentState().Contains(csDestroying) ? " (dying)" : ""));
        TComponent::Notification(c, op);
    }
};

TEST(Component, OwnerTellsItsComponentsOfANewOneAndFreesThemLastMadeFirst)
{
    std::vector<std::string> log;
    auto* owner = new Probe(nullptr, "owner", &log);
    new Probe(owner, "a", &log);
    new Probe(owner, "b", &log);
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"owner +a", "owner +b", "a +b"}));
    log.clear();
    delete owner;
    // Freed by their owner, they go without telling each other.
    EXPECT_EQ(log, (std::vector<std::string>{"free b", "free a", "free owner"}));
}

TEST(Component, FreeingAnOwnedComponentRemovesItFromItsOwner)
{
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", &log);
    auto* a = new Probe(&owner, "a", &log);
    new Probe(&owner, "b", &log);
    log.clear();
    delete a;
    // The owner and the others hear of it while it is already marked as dying,
    // and before its destructors run.
    EXPECT_EQ(log, (std::vector<std::string>{"owner -a (dying)", "b -a (dying)", "free a"}));
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0)->Name(), "b");
    EXPECT_EQ(owner.FindComponent("B"), owner.Components(0));
    EXPECT_EQ(owner.FindComponent("a"), nullptr);
}

TEST(Component, FreeNotificationTellsAComponentOfAnotherOwner)
{
    std::vector<std::string> log;
    Probe watcher(nullptr, "watcher", &log);
    auto* other = new Probe(nullptr, "other", &log);
    watcher.FreeNotification(other);
    delete other;
    EXPECT_EQ(log, (std::vector<std::string>{"watcher -other (dying)", "free other"}));
    // Both sides forgot each other: freeing the watcher later tells no one.
    log.clear();
    auto* later = new Probe(nullptr, "later", &log);
    later->FreeNotification(&watcher);
    later->RemoveFreeNotification(&watcher);
    delete later;
    EXPECT_EQ(log, (std::vector<std::string>{"free later"}));
}

TEST(Component, NamesAreUniqueWithinTheOwnerIgnoringCase)
{
    std::vector<std::string> log;
    Probe owner(nullptr, "owner", &log);
    new Probe(&owner, "Panel1", &log);
    EXPECT_THROW(new Probe(&owner, "PANEL1", &log), EComponentError);
    auto* free = new Probe(nullptr, "panel1", &log);
    EXPECT_THROW(owner.InsertComponent(free), EComponentError);
    delete free;
}

TEST(List, KeepsOrderSortsAndRemoves)
{
    int a = 3, b = 1, c = 2;
    TList list;
    list.Add(&a);
    list.Add(&b);
    list.Insert(0, &c);
    EXPECT_EQ(list.IndexOf(&b), 2);
    list.Sort([](void* x, void* y) { return *static_cast<int*>(x) - *static_cast<int*>(y); });
    EXPECT_EQ(list[0], &b);
    EXPECT_EQ(list[2], &a);
    EXPECT_EQ(list.Remove(&c), 1);
    EXPECT_EQ(list.Remove(&c), -1);
    EXPECT_THROW(list.Items(2), EListError);
}

}  // namespace
