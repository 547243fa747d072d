// The proxies of a QObject tree: their class records, their names, and what becomes of them
// when objects are made, renamed, moved or destroyed.
#include "QtFixture.h"

#include "platform/classes/WeakLink.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <vector>

using namespace oi;
using namespace qtobjects_fixture;

namespace qtobjects_tree {

std::vector<std::string> ChildNames(const TComponent* proxy)
{
    std::vector<std::string> names;
    for (int i = 0; i < proxy->ComponentCount(); ++i)
        names.push_back(proxy->Components(i)->Name());
    return names;
}

TQtObject* ChildProxy(const TComponent* proxy, int index) { return dynamic_cast<TQtObject*>(proxy->Components(index)); }

// The proxies among `proxy`'s own that stand for `object`.
std::vector<TQtObject*> ProxiesOf(const TComponent* proxy, const QObject* object)
{
    std::vector<TQtObject*> found;
    for (int i = 0; i < proxy->ComponentCount(); ++i)
        if (ChildProxy(proxy, i)->Object() == object)
            found.push_back(ChildProxy(proxy, i));
    return found;
}

// Every child object has exactly one proxy, and every proxy a child object, all the way down.
void ExpectProxiesMatchTheTree(const TQtObject* proxy)
{
    const QObjectList& children = proxy->Object()->children();
    EXPECT_EQ(proxy->ComponentCount(), children.size()) << "under " << proxy->Name();
    for (QObject* child : children) {
        std::vector<TQtObject*> found = ProxiesOf(proxy, child);
        EXPECT_EQ(found.size(), 1u) << child->metaObject()->className() << " under " << proxy->Name();
        if (found.size() == 1)
            ExpectProxiesMatchTheTree(found[0]);
    }
}

// What the event loop's next turn does.
void NextTurn() { QCoreApplication::processEvents(); }

// A window with named, unnamed, badly named and twice named children, one with a child.
struct TTree {
    TTree()
    {
        Root.setObjectName("Window");
        for (const char* name : {"okButton", "", "bad name", "twin", "twin", "", "object"})
            (new QObject(&Root))->setObjectName(name);
        new QTimer(Root.children()[0]);
        Proxy.reset(TQtObject::Wrap(&Root));
    }
    QObject Root;
    std::unique_ptr<TQtObject> Proxy;
};

TEST(QtTree, ProxiesFollowTheTreeAndNameEveryObject)
{
    TTree tree;
    EXPECT_EQ(tree.Proxy->Name(), "Window");
    EXPECT_EQ(tree.Proxy->Object(), &tree.Root);
    // A name no component can take (not an identifier, a sibling's, a reserved word) gives
    // way to the class name and the first number free among the siblings.
    EXPECT_EQ(ChildNames(tree.Proxy.get()),
              (std::vector<std::string>{"okButton", "QObject1", "QObject2", "twin", "QObject3", "QObject4", "QObject5"}));
    for (int i = 0; i < tree.Proxy->ComponentCount(); ++i) {
        EXPECT_EQ(ChildProxy(tree.Proxy.get(), i)->Object(), tree.Root.children()[i]);
    }
    const TQtObject* ok = ChildProxy(tree.Proxy.get(), 0);
    ASSERT_EQ(ok->ComponentCount(), 1);
    EXPECT_EQ(ok->Components(0)->Name(), "QTimer1");
    EXPECT_EQ(ok->Components(0)->ClassName(), "QTimer");
}

// A component's name must differ from its owner's too: an unnamed child of an unnamed
// object of its class takes the next number.
TEST(QtTree, NumbersSkipTheOwnersName)
{
    QObject root;
    (new QObject(&root))->setObjectName("QObject2");
    new QObject(&root);
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(&root));
    EXPECT_EQ(proxy->Name(), "QObject1");
    EXPECT_EQ(ChildNames(proxy.get()), (std::vector<std::string>{"QObject2", "QObject3"}));
}

TEST(QtTree, NamesFollowRenamesBothWays)
{
    TTree tree;
    TQtObject* first = ChildProxy(tree.Proxy.get(), 1);
    QObject* object = first->Object();
    object->setObjectName("cancelButton");
    EXPECT_EQ(first->Name(), "cancelButton");
    first->SetName("closeButton");
    EXPECT_EQ(object->objectName(), "closeButton");
    // Refused as for any component: neither name changes.
    EXPECT_THROW(first->SetName("okButton"), EComponentError);
    EXPECT_THROW(first->SetName("not an identifier"), EComponentError);
    EXPECT_EQ(first->Name(), "closeButton");
    EXPECT_EQ(object->objectName(), "closeButton");
    // Unnamed again: a number free at that time, kept while unnamed.
    object->setObjectName("");
    EXPECT_EQ(first->Name(), "QObject1");
    object->setObjectName("still bad");
    EXPECT_EQ(first->Name(), "QObject1");
    // The objectName row writes the same name.
    TComponentProperties snapshot(first);
    snapshot.Write(first, RowOf(snapshot, "objectName"), TEditValue::OfText("applyButton"));
    EXPECT_EQ(first->Name(), "applyButton");
}

TEST(QtTree, DestroyedObjectsLeaveEmptyProxiesThatSaySoUntilTheNextTurn)
{
    TTree tree;
    TQtObject* ok = ChildProxy(tree.Proxy.get(), 0);
    TWeakLink<TComponent> okLink(ok);
    TWeakLink<TComponent> timer(ok->Components(0));
    delete tree.Root.children()[0];
    EXPECT_TRUE(ok->Destroyed());
    EXPECT_TRUE(dynamic_cast<TQtObject*>(timer.Get())->Destroyed()) << "its children went with it";
    EXPECT_EQ(ok->Name(), "okButton");
    EXPECT_EQ(tree.Proxy->ComponentCount(), 7) << "a caller in the middle of a call keeps the proxy, empty";
    EXPECT_FALSE(tree.Proxy->Destroyed());
    try {
        GetStrProp(ok, GetPropInfo(ok, "objectName"));
        ADD_FAILURE() << "a destroyed object was read";
    } catch (const EPropertyError& e) {
        EXPECT_STREQ(e.what(), "Property objectName cannot be used: the Qt object okButton (QObject) has been destroyed");
    }
    NextTurn();
    EXPECT_EQ(okLink.Get(), nullptr);
    EXPECT_EQ(timer.Get(), nullptr);
    EXPECT_EQ(ChildNames(tree.Proxy.get()), (std::vector<std::string>{"QObject1", "QObject2", "twin", "QObject3", "QObject4", "QObject5"}));
    ExpectProxiesMatchTheTree(tree.Proxy.get());
}

// The proxy Wrap returned is its caller's: it stays, empty, while the proxies of the
// children leave.
TEST(QtTree, TheRootsProxyOutlivesItsObject)
{
    auto* root = new QObject;
    new QTimer(new QObject(root));
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(root));
    delete root;
    NextTurn();
    EXPECT_TRUE(proxy->Destroyed());
    EXPECT_EQ(proxy->ComponentCount(), 0);
}

// A widget, a plain object and a timer made after Wrap, each with children of its own made
// at once, get their proxies once constructed, with their own class records, and only once;
// an object made and destroyed within the same turn gets none.
TEST(QtTree, ChildrenMadeLaterGetTheirProxies)
{
    QWidget window;
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(&window));
    auto* button = new QPushButton("Go", &window);
    new QTimer(button);
    auto* subject = new TSubject(&window);
    new QObject(new QObject(subject));
    delete new QTimer(&window);
    EXPECT_EQ(proxy->ComponentCount(), 0) << "not before their construction is over";
    NextTurn();
    ExpectProxiesMatchTheTree(proxy.get());
    const struct {
        QObject* Object;
        const char* Class;
        const char* Parent;
    } cases[] = {{button, "QPushButton", "QAbstractButton"}, {subject, "qtobjects_fixture::TSubject", "QObject"}};
    for (const auto& c : cases) {
        std::vector<TQtObject*> found = ProxiesOf(proxy.get(), c.Object);
        ASSERT_EQ(found.size(), 1u) << c.Class;
        EXPECT_EQ(found[0]->ClassName(), c.Class);
        EXPECT_EQ(found[0]->ClassType()->ClassParent()->ClassName(), c.Parent);
    }
    // Rows of the subclass, read and written through the late proxy.
    TQtObject* subjectProxy = ProxiesOf(proxy.get(), subject)[0];
    TComponentProperties snapshot(subjectProxy);
    EXPECT_EQ(RowOf(snapshot, "mood").Value, "Busy");
    snapshot.Write(subjectProxy, RowOf(snapshot, "mood"), TEditValue::OfText("Away"));
    EXPECT_EQ(subject->MoodValue, TSubject::Away);
    // Later turns add nothing twice; a grandchild made later joins its own parent's proxy.
    auto* late = new QTimer(subject);
    NextTurn();
    NextTurn();
    ExpectProxiesMatchTheTree(proxy.get());
    EXPECT_EQ(ProxiesOf(subjectProxy, late).size(), 1u);
}

// A child moved between wrapped objects leaves one proxy and gets one under the other,
// named again among its new siblings; moved out of the tree, it only leaves.
TEST(QtTree, AMovedChildFollowsItsNewParent)
{
    TTree tree;
    QObject* from = tree.Root.children()[0];
    QObject* to = tree.Root.children()[6];
    QObject* moved = from->children()[0];
    moved->setParent(to);
    NextTurn();
    EXPECT_TRUE(ProxiesOf(ChildProxy(tree.Proxy.get(), 0), moved).empty());
    ASSERT_EQ(ProxiesOf(ChildProxy(tree.Proxy.get(), 6), moved).size(), 1u);
    EXPECT_EQ(ProxiesOf(ChildProxy(tree.Proxy.get(), 6), moved)[0]->Name(), "QTimer1");
    ExpectProxiesMatchTheTree(tree.Proxy.get());
    // Away and back within one turn: one proxy still.
    moved->setParent(from);
    moved->setParent(to);
    NextTurn();
    ExpectProxiesMatchTheTree(tree.Proxy.get());
    std::unique_ptr<QObject> outside(moved);
    moved->setParent(nullptr);
    NextTurn();
    EXPECT_TRUE(ProxiesOf(ChildProxy(tree.Proxy.get(), 6), moved).empty());
    ExpectProxiesMatchTheTree(tree.Proxy.get());
}

// Proxies freed first leave the objects alone: renaming or destroying them afterwards
// reaches no freed proxy.
TEST(QtTree, ProxiesFreedBeforeTheirObjects)
{
    TTree tree;
    tree.Proxy.reset();
    tree.Root.setObjectName("Renamed");
    for (QObject* child : tree.Root.children())
        child->setObjectName("again");
    EXPECT_EQ(tree.Root.objectName(), "Renamed");
}

TEST(QtTree, OneRecordPerMetaObjectWithItsSuperclassAsParent)
{
    TWrappedSubject a;
    TWrappedSubject b;
    QTimer timer;
    std::unique_ptr<TQtObject> timerProxy(TQtObject::Wrap(&timer));
    TClass subject = a.Proxy->ClassType();
    EXPECT_EQ(b.Proxy->ClassType(), subject);
    EXPECT_EQ(subject->ClassName(), "qtobjects_fixture::TSubject");
    TClass qobject = subject->ClassParent();
    ASSERT_NE(qobject, nullptr);
    EXPECT_EQ(qobject->ClassName(), "QObject");
    EXPECT_EQ(timerProxy->ClassType()->ClassParent(), qobject);
    EXPECT_EQ(qobject->ClassParent(), TQtObject::StaticClass());
    EXPECT_TRUE(a.Proxy->InheritsFrom(TComponent::StaticClass()));
    // Inherited rows come from the records above: the component's Name, QObject's objectName.
    EXPECT_EQ(subject->FindProperty("objectName")->DeclaringClass, qobject);
    EXPECT_EQ(subject->FindProperty("Name")->DeclaringClass, TComponent::StaticClass());
    EXPECT_EQ(subject->FindProperty("mood")->DeclaringClass, subject);
    // Form files cannot make Qt objects: the records are not known to them.
    EXPECT_TRUE(PublishedClassesNamed("QObject").empty());
    EXPECT_TRUE(PublishedClassesNamed("QTimer").empty());
    EXPECT_FALSE(qobject->CanCreate());
    EXPECT_FALSE(TQtObject::StaticClass()->CanCreate());
}

// A class of Qt's own: its read-only properties and its Qt enumeration.
TEST(QtTree, QtsOwnClassesShowTheirProperties)
{
    QTimer timer;
    timer.setInterval(250);
    timer.setTimerType(Qt::VeryCoarseTimer);
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(&timer));
    TComponentProperties snapshot(proxy.get());
    EXPECT_EQ(RowOf(snapshot, "interval").Value, "250");
    EXPECT_EQ(RowOf(snapshot, "timerType").Value, "VeryCoarseTimer");
    EXPECT_EQ(RowOf(snapshot, "active").Value, "False");
    EXPECT_FALSE(RowOf(snapshot, "active").PropInfo->Writable());
    snapshot.Write(proxy.get(), RowOf(snapshot, "timerType"), TEditValue::OfText("PreciseTimer"));
    EXPECT_EQ(timer.timerType(), Qt::PreciseTimer);
}

// A widget's whole meta-object, Qt's own types of every kind among them, reads without an
// error or a Qt warning; its geometry and focus policy write through.
TEST(QtTree, AWidgetTreeReadsWholeAndWritesItsGeometry)
{
    QWidget window;
    auto* button = new QPushButton("Go", &window);
    button->setObjectName("goButton");
    std::unique_ptr<TQtObject> proxy(TQtObject::Wrap(&window));
    TQtObject* buttonProxy = dynamic_cast<TQtObject*>(proxy->FindComponent("goButton"));
    ASSERT_NE(buttonProxy, nullptr);
    TComponentProperties snapshot(buttonProxy, TSnapshotReading::Strict);
    EXPECT_EQ(RowOf(snapshot, "text").Value, "Go");
    EXPECT_EQ(RowOf(snapshot, "focusPolicy").Value, "StrongFocus");
    EXPECT_EQ(RowOf(snapshot, "font").Value, "(TFont)");
    EXPECT_EQ(RowOf(snapshot, "cursor").Value, "crDefault");
    snapshot.Write(buttonProxy, RowOf(snapshot, "geometry"), TEditValue::OfText("(10, 20, 300, 40)"));
    EXPECT_EQ(button->geometry(), QRect(10, 20, 300, 40));
    EXPECT_EQ(RowOf(snapshot, "geometry").Value, "(10, 20, 300, 40)");
    snapshot.Write(buttonProxy, RowOf(snapshot, "focusPolicy"), TEditValue::OfText("NoFocus"));
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(buttonProxy->ClassType()->ClassParent()->ClassName(), "QAbstractButton");
}

} // namespace qtobjects_tree
