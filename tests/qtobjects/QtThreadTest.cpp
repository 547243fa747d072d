// Qt objects living in another thread than the one reading them: listed with their names and
// classes, never read or written (their rows say why), and followed again once back.
#include "QtFixture.h"

#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QThread>

using namespace oi;
using namespace qtobjects_fixture;

namespace qtobjects_thread {

constexpr const char* kElsewhere = "lives in another thread";

// A running thread with an event loop, stopped and joined at the end.
class TWorker {
public:
    TWorker() { FThread.start(); }
    ~TWorker()
    {
        FThread.quit();
        FThread.wait();
    }
    QThread* Thread() { return &FThread; }
    // Runs `step` in the worker's thread and waits for it.
    template <class Step> void Run(QObject* context, Step step)
    {
        QMetaObject::invokeMethod(context, step, Qt::BlockingQueuedConnection);
    }

private:
    QThread FThread;
};

// Moves `object` from the worker's thread back to this one, from the worker's thread as Qt asks.
void BringBack(TWorker& worker, QObject* object)
{
    QThread* here = QThread::currentThread();
    worker.Run(object, [object, here] { object->moveToThread(here); });
}

bool Says(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

TEST(QtThreads, AnObjectMovedAwayIsListedButNeitherReadNorWrittenUntilItIsBack)
{
    TWorker worker;
    auto subject = std::make_unique<TSubject>();
    subject->setObjectName("Subject1");
    auto* child = new QObject(subject.get());
    child->setObjectName("Child1");
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(subject.get()));
    ASSERT_EQ(proxy->ComponentCount(), 1);
    subject->moveToThread(worker.Thread());

    // Listed as it was; every Qt row says why it shows no value, and a strict snapshot raises.
    EXPECT_EQ(proxy->Name(), "Subject1");
    EXPECT_EQ(proxy->Components(0)->Name(), "Child1");
    TComponentProperties away(proxy.get(), TSnapshotReading::Tolerant);
    for (const char* name : {"number", "text", "label", "objectName"}) {
        EXPECT_TRUE(Says(RowOf(away, name).ReadError, kElsewhere)) << name << ": " << RowOf(away, name).ReadError;
        EXPECT_EQ(RowOf(away, name).Value, RowOf(away, name).ReadError) << name;
    }
    EXPECT_THROW(TComponentProperties(proxy.get(), TSnapshotReading::Strict), EPropertyError);
    for (const TEditValue& value : {TEditValue::OfText("12"), TEditValue::OfReset()}) {
        try {
            away.Write(proxy.get(), RowOf(away, value.Kind == TEditValue::TKind::Reset ? "label" : "number"), value);
            ADD_FAILURE() << "written from another thread";
        } catch (const EPropertyError& e) {
            EXPECT_TRUE(Says(e.what(), kElsewhere)) << e.what();
        }
    }
    EXPECT_THROW(proxy->SetName("Renamed"), EComponentError);
    EXPECT_EQ(proxy->Name(), "Subject1");

    // Changed meanwhile in its own thread: a name, a dynamic property, a new child.
    worker.Run(subject.get(), [&] {
        subject->setObjectName("Moved1");
        subject->setProperty("note", QStringLiteral("away"));
        new QObject(subject.get());
    });
    QCoreApplication::processEvents(); // the queued name
    EXPECT_EQ(proxy->Name(), "Moved1");

    BringBack(worker, subject.get());
    TComponentProperties back(proxy.get());
    EXPECT_EQ(RowOf(back, "number").Value, "-5");
    EXPECT_EQ(subject->Number, -5) << "nothing was written while away";
    back.Write(proxy.get(), RowOf(back, "number"), TEditValue::OfText("12"));
    EXPECT_EQ(subject->Number, 12);
    // Watched again: the dynamic property is a row at the next snapshot, the new child is
    // wrapped at the next turn, and children made from now on are heard of.
    EXPECT_EQ(TComponentProperties(proxy.get()).PropertyRows().Find("note")->Value, "away");
    QCoreApplication::processEvents();
    EXPECT_EQ(proxy->ComponentCount(), 2);
    new QObject(subject.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(proxy->ComponentCount(), 3);
}

TEST(QtThreads, AnObjectOfAnotherThreadWrappedThereHasAProxyAndItsChildrenOnceBack)
{
    TWorker worker;
    auto subject = std::make_unique<TSubject>();
    subject->setObjectName("Far1");
    new QObject(subject.get());
    subject->moveToThread(worker.Thread());
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(subject.get()));
    EXPECT_EQ(proxy->Name(), "Far1");
    EXPECT_EQ(proxy->ClassName(), "qtobjects_fixture::TSubject");
    EXPECT_EQ(proxy->ComponentCount(), 0) << "its children are not read from here";
    EXPECT_EQ(proxy->ObjectHere(), nullptr);

    BringBack(worker, subject.get());
    EXPECT_EQ(proxy->ObjectHere(), subject.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(proxy->ComponentCount(), 1);
}

TEST(QtThreads, AnObjectDestroyedInItsOwnThreadLeavesAnEmptyProxy)
{
    TWorker worker;
    auto* subject = new TSubject();
    auto* child = new QObject(subject);
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(subject));
    subject->moveToThread(worker.Thread());
    TComponentProperties away(proxy.get(), TSnapshotReading::Tolerant);
    worker.Run(subject, [subject] { delete subject; });
    // The queued signal, then the proxy's leaving at the turn after.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(proxy->Destroyed());
    EXPECT_EQ(proxy->ComponentCount(), 0) << "the child's proxy left";
    EXPECT_THROW(RereadRow(proxy.get(), RowOf(away, "number")), EPropertyError);
    (void)child;
}

} // namespace qtobjects_thread
