// The rows of a Qt object that the platform's own editors serve, read and written through the
// engine: colours and cursors by the platform's names, fonts, string lists and pictures through
// the mirror objects their editors take, and references to other objects of the tree.
#include "QtFixture.h"

#include "platform/classes/Strings.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/qt/QtPicture.h"
#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/typinfo/PropAccess.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPalette>

#include <vector>

using namespace oi;
using namespace qtobjects_fixture;

namespace qtobjects_values {

// The message `write` raises as E; empty (and a failure) when it raises nothing.
template <class E, class W>
std::string Refusal(W write)
{
    // Only E is caught. An exception of another type escapes to the calling test and fails it
    // there, so each caller also checks the type of the refusal.
    try {
        write();
    } catch (const E& e) {
        return e.what();
    }
    // Reached only when the write went through. The failure does not stop the test, and the empty
    // text returned makes the caller's search for a message part fail as well.
    ADD_FAILURE() << "taken";
    return {};
}

// ---- colours ----

struct TColourCase {
    // The colour put into the object, and the text that must both show it and bring it back when
    // written.
    QColor Held;
    std::string Text;
};

// Text with alpha puts the alpha byte first: red with alpha 128 is 80 in hexadecimal, hence
// #80ff0000. Fully transparent black is clNone, but white with alpha 0 keeps its digits, since
// clNone would lose the white. An invalid QColor is a case of its own, clDefault.
const std::vector<TColourCase> kColours = {
    {QColor(255, 0, 0), "clRed"},
    {QColor(0x80, 0x80, 0x80), "clGray"},
    {QColor(0x12, 0x34, 0x56), "#123456"},
    // Alpha is kept in the text: the platform's names are all opaque.
    {QColor(255, 0, 0, 128), "#80ff0000"},
    {QColor(255, 255, 255, 0), "#00ffffff"},
    {QColor(Qt::transparent), "clNone"},
    {QColor(), "clDefault"},
};

TEST(QtValueRows, ColoursShowThePlatformsNamesAndKeepAlphaThroughAWriteOfTheirText)
{
    for (const TColourCase& c : kColours) {
        TWrappedSubject wrapped;
        // The colour is set before the snapshot is built, because the row's text is read at that
        // point.
        wrapped.Subject->Colour = c.Held;
        TComponentProperties snapshot(wrapped.Proxy.get());
        TEProperty& row = RowOf(snapshot, "colour");
        EXPECT_EQ(row.Value, c.Text);
        EXPECT_EQ(row.PropInfo->PropType->Name, "TColor") << "the row offers the colour list";
        // Another value first, then the shown text written back gives the colour again.
        snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText("#010203"));
        const TWriteReport report = snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText(c.Text));
        EXPECT_EQ(report.TextAfter, c.Text);
        // QColor's equality also tells an invalid colour from a valid black one, so clDefault has
        // to bring back an invalid QColor and not merely a dark one.
        EXPECT_EQ(wrapped.Subject->Colour, c.Held) << c.Text;
        EXPECT_EQ(wrapped.Subject->Colour.alpha(), c.Held.alpha()) << c.Text;
    }
}

TEST(QtValueRows, ASystemColourNameWritesThePalettesColour)
{
    TWrappedSubject wrapped;
    TComponentProperties snapshot(wrapped.Proxy.get());
    snapshot.Write(wrapped.Proxy.get(), RowOf(snapshot, "colour"), TEditValue::OfText("clWindow"));
    // clWindow is the background of text and lists, which Qt calls Base; it does not map to the
    // palette role named Window.
    EXPECT_EQ(wrapped.Subject->Colour, QGuiApplication::palette().color(QPalette::Active, QPalette::Base));
}

// ---- cursors ----

struct TCursorCase {
    // The cases hold shapes and not QCursor objects: the table is built before main runs, and a
    // QCursor needs the application object to exist.
    Qt::CursorShape Shape;
    std::string Text;
};

const std::vector<TCursorCase> kCursorsShown = {
    {Qt::IBeamCursor, "crIBeam"},
    {Qt::WaitCursor, "crHourGlass"},
    // Shapes two names share show the first; the arrow is the default cursor.
    {Qt::ArrowCursor, "crDefault"},
    {Qt::ForbiddenCursor, "crNoDrop"},
    // A shape without a platform name keeps Qt's.
    {Qt::OpenHandCursor, "OpenHandCursor"},
};

TEST(QtValueRows, CursorsShowThePlatformsNamesAndKeepTheirShape)
{
    for (const TCursorCase& c : kCursorsShown) {
        TWrappedSubject wrapped;
        wrapped.Subject->Cursor2 = QCursor(c.Shape);
        TComponentProperties snapshot(wrapped.Proxy.get());
        TEProperty& row = RowOf(snapshot, "cursor");
        EXPECT_EQ(row.Value, c.Text);
        EXPECT_EQ(row.PropInfo->PropType->Name, "TCursor") << "the row offers the cursor names";
        // No case uses the cross, so this write changes the shape and the next one has real work
        // to do. Writing a row's own text back at once could pass without reaching the object.
        snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText("crCross"));
        EXPECT_EQ(wrapped.Subject->Cursor2.shape(), Qt::CrossCursor);
        EXPECT_EQ(snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText(c.Text)).TextAfter, c.Text);
        // The names must lead back to the same shape: crNoDrop gives ForbiddenCursor, and
        // OpenHandCursor is accepted under Qt's own name.
        EXPECT_EQ(wrapped.Subject->Cursor2.shape(), c.Shape) << c.Text;
    }
}

TEST(QtValueRows, ABitmapCursorIsShownAsOneAndNoTextMakesOne)
{
    TWrappedSubject wrapped;
    // A QCursor built from a pixmap reports the shape BitmapCursor, which carries no name that
    // could rebuild the image.
    QPixmap image(8, 8);
    image.fill(Qt::red);
    wrapped.Subject->Cursor2 = QCursor(image);
    TComponentProperties snapshot(wrapped.Proxy.get());
    TEProperty& row = RowOf(snapshot, "cursor");
    EXPECT_EQ(row.Value, "(bitmap cursor)");
    // Its own text writes nothing: the image stays.
    snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText("(bitmap cursor)"));
    EXPECT_EQ(wrapped.Subject->Cursor2.shape(), Qt::BitmapCursor);
    // SetStrProp hands the text straight to the property, without the snapshot's allowance for a
    // row's unchanged text. The same words that wrote nothing above are therefore refused here,
    // and so is Qt's name for the shape.
    for (const char* text : {"(bitmap cursor)", "BitmapCursor"})
        EXPECT_NE(Refusal<EConvertError>([&] { SetStrProp(wrapped.Proxy.get(), row.PropInfo, text); })
                      .find("A bitmap cursor cannot be made from a name"),
                  std::string::npos)
            << text;
    EXPECT_NE(Refusal<EConvertError>([&] { snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText("crNothing")); })
                  .find("'crNothing' is not a cursor"),
              std::string::npos);
    // The refused writes must not have replaced the image.
    EXPECT_EQ(wrapped.Subject->Cursor2.shape(), Qt::BitmapCursor);
    // A name replaces the image.
    snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfText("crHandPoint"));
    EXPECT_EQ(wrapped.Subject->Cursor2.shape(), Qt::PointingHandCursor);
}

// ---- fonts ----

TFont* FontOf(TWrappedSubject& wrapped)
{
    // Each call reads the object's QFont into the mirror again, so the tests also use it to
    // refresh a TFont they already hold. The cast is unchecked and relies on the font property
    // being served by a TFont.
    return static_cast<TFont*>(GetObjectProp(wrapped.Proxy.get(), wrapped.Proxy->ClassType()->FindProperty("font")));
}

TEST(QtValueRows, AFontRowMirrorsTheObjectsFontAndReadsItAgain)
{
    TWrappedSubject wrapped;
    QFont held(QStringLiteral("Serif"), 12);
    held.setItalic(true);
    wrapped.Subject->Font = held;
    TComponentProperties snapshot(wrapped.Proxy.get());
    TEProperty& row = RowOf(snapshot, "font");
    auto* font = dynamic_cast<TFont*>(row.ObjectValue.Get());
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->Name(), "Serif");
    EXPECT_EQ(font->Size(), 12);
    EXPECT_EQ(font->Style(), TFontStyles{fsItalic});
    // Changed behind the mirror's back, the font is read again.
    wrapped.Subject->Font.setPixelSize(30);
    wrapped.Subject->Font.setBold(true);
    // This comparison also refreshes the mirror, so it has to come before the checks on font
    // below. Without the read, they would see the size and style from the snapshot.
    EXPECT_EQ(FontOf(wrapped), font) << "one mirror per proxy and property";
    // A size in pixels appears as a negative height: 30 pixels give -30.
    EXPECT_EQ(font->Height(), -30);
    EXPECT_EQ(font->Style(), (TFontStyles{fsItalic, fsBold}));
}

TEST(QtValueRows, AFontWrittenChangesOnlyWhatDiffersAndKeepsTheRest)
{
    TWrappedSubject wrapped;
    QFont held(QStringLiteral("Sans"), 10);
    // A light weight and a letter spacing have no place among the font styles written below, so
    // they show whether the write edits the held QFont or builds a new one.
    held.setWeight(QFont::Light);
    held.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    wrapped.Subject->Font = held;
    TComponentProperties snapshot(wrapped.Proxy.get());
    TEProperty& row = RowOf(snapshot, "font");
    TFont chosen;
    // Starting from a copy of the mirror leaves size and style as the only differences. A fresh
    // TFont would also differ in its other settings and change them.
    chosen.Assign(FontOf(wrapped));
    chosen.SetSize(14);
    chosen.SetStyle({fsUnderline});
    const TWriteReport report = snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfObject(&chosen));
    // The row's text only names the class, so the result has to be checked on the QFont itself.
    EXPECT_EQ(report.TextAfter, "(TFont)");
    const QFont& now = wrapped.Subject->Font;
    EXPECT_EQ(now.pointSizeF(), 14.0) << "a size in points stays in whole points";
    EXPECT_TRUE(now.underline());
    EXPECT_EQ(now.weight(), QFont::Light) << "not bold before or after: the weight is kept";
    EXPECT_EQ(now.letterSpacing(), 2);
    EXPECT_EQ(now.family(), QStringLiteral("Sans"));
    EXPECT_EQ(FontOf(wrapped)->Size(), 14);
}

TEST(QtValueRows, AChangeOfTheMirrorReachesTheObjectAndWhatAQFontLacksIsRefused)
{
    TWrappedSubject wrapped;
    TFont* font = FontOf(wrapped);
    // Setting a property of the mirror writes through to the object at once, with no snapshot
    // involved.
    font->SetName("Monospace");
    EXPECT_EQ(wrapped.Subject->Font.family(), QStringLiteral("Monospace"));
    font->SetStyle({fsBold, fsStrikeOut});
    EXPECT_TRUE(wrapped.Subject->Font.bold());
    EXPECT_TRUE(wrapped.Subject->Font.strikeOut());
    // Copied after the accepted changes, so the comparison below covers only what the two refused
    // ones might have done.
    const QFont before = wrapped.Subject->Font;
    EXPECT_NE(Refusal<EPropertyError>([&] { font->SetColor(clRed); }).find("cannot take a font colour"), std::string::npos);
    EXPECT_NE(Refusal<EPropertyError>([&] { font->SetCharset(SYMBOL_CHARSET); }).find("cannot take a character set"),
              std::string::npos);
    EXPECT_EQ(wrapped.Subject->Font, before);
    // The next read shows the object's font, not the refused change.
    EXPECT_EQ(FontOf(wrapped)->Color(), clWindowText);
    EXPECT_EQ(FontOf(wrapped)->Charset(), DEFAULT_CHARSET);
}

// ---- string lists ----

TEST(QtValueRows, AStringListRowTakesAListAndKeepsEveryCharacter)
{
    TWrappedSubject wrapped;
    wrapped.Subject->Lines = {QStringLiteral(u"caf\u00E9"), QStringLiteral(u"\u20AC 5")};
    TComponentProperties snapshot(wrapped.Proxy.get());
    TEProperty& row = RowOf(snapshot, "lines");
    auto* lines = dynamic_cast<TStrings*>(row.ObjectValue.Get());
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->Count(), 2);
    // The platform's strings hold one byte per character here: é fits as the byte E9, while the
    // euro sign, U+20AC, is written as its decimal code, #8364;.
    EXPECT_EQ(lines->Strings(0), "caf\xE9");
    EXPECT_EQ(lines->Strings(1), "#8364; 5");

    TStringList edited;
    edited.Add("one");
    // Read in the other direction, the codes become two characters, the euro sign and U+0001. The
    // empty line after them must survive as an item.
    edited.Add("#8364;#1;");
    edited.Add("");
    snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfObject(&edited));
    EXPECT_EQ(wrapped.Subject->Lines, (QStringList{QStringLiteral("one"), QStringLiteral(u"\u20AC\u0001"), QString()}));
    // In place, as the string editor's OK does.
    lines->Add("four");
    // The list pointer was taken before the write and is still the row's mirror: its three written
    // lines plus this one make four.
    EXPECT_EQ(wrapped.Subject->Lines.size(), 4);
    EXPECT_EQ(wrapped.Subject->Lines.back(), QStringLiteral("four"));
    // A null object empties the list and is not refused, unlike an object of the wrong class
    // below.
    snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfObject(nullptr));
    EXPECT_TRUE(wrapped.Subject->Lines.isEmpty());
    TFont notAList;
    EXPECT_NE(Refusal<EPropertyError>([&] { snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfObject(&notAList)); })
                  .find("Property lines takes a string list, not TFont"),
              std::string::npos);
}

// ---- pictures ----

QVariant ImageValue(const std::string& property, const QImage& image)
{
    // Wraps the image in the type the property holds, so that setting it through Qt needs no
    // conversion. Any name but pixmap and icon is taken as a plain image.
    if (property == "pixmap")
        return QPixmap::fromImage(image);
    if (property == "icon")
        return QIcon(QPixmap::fromImage(image));
    return image;
}

QImage ImageOfProperty(const TSubject* subject, const std::string& property)
{
    // Reads through Qt's own property call and not through the engine, so a mistake in the mirror
    // cannot hide itself.
    const QVariant value = subject->property(property.c_str());
    if (property == "pixmap")
        return value.value<QPixmap>().toImage();
    if (property == "icon") {
        const QIcon icon = value.value<QIcon>();
        // An icon has no single image, so the first size it offers is used. An empty icon is
        // answered first, as a null image, which the test of clearing relies on.
        return icon.isNull() ? QImage() : icon.pixmap(icon.availableSizes().value(0)).toImage();
    }
    return value.value<QImage>();
}

QImage TwoColourImage()
{
    // This format stores colour and alpha separately, so half-transparent blue keeps its exact
    // values. One pixel is opaque red and the other five are blue with alpha 128.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(0, 0, 255, 128));
    image.setPixelColor(0, 0, Qt::red);
    return image;
}

TEST(QtValueRows, PictureRowsReadAndWriteTheImageOfPixmapsIconsAndImages)
{
    for (const char* property : {"pixmap", "icon", "image"}) {
        TWrappedSubject wrapped;
        TComponentProperties snapshot(wrapped.Proxy.get());
        TEProperty& row = RowOf(snapshot, property);
        // An empty property still has a picture object, with nothing in it; the row is not null.
        auto* picture = dynamic_cast<TPicture*>(row.ObjectValue.Get());
        ASSERT_NE(picture, nullptr) << property;
        EXPECT_TRUE(picture->Empty()) << property;

        TPicture loaded;
        TBitmap bitmap;
        bitmap.SetSize(3, 2);
        loaded.SetGraphic(&bitmap);
        snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfObject(&loaded));
        const QImage written = ImageOfProperty(wrapped.Subject.get(), property);
        EXPECT_EQ(written.size(), QSize(3, 2)) << property;

        // Set on the object, read back whole, alpha included.
        wrapped.Subject->setProperty(property, ImageValue(property, TwoColourImage()));
        // The image was set behind the mirror's back, so the property is read again before the
        // picture is examined.
        picture = static_cast<TPicture*>(GetObjectProp(wrapped.Proxy.get(), row.PropInfo));
        ASSERT_NE(picture->Graphic(), nullptr) << property;
        // A reference into the mirror's graphic, not a copy, so it is used up before the write
        // below clears the picture.
        const QImage& mirrored = picture->Graphic()->Private()->Image;
        EXPECT_EQ(mirrored.size(), QSize(3, 2)) << property;
        EXPECT_EQ(mirrored.pixelColor(0, 0), QColor(Qt::red)) << property;
        EXPECT_EQ(mirrored.pixelColor(1, 1).alpha(), 128) << property;

        snapshot.Write(wrapped.Proxy.get(), row, TEditValue::OfObject(nullptr));
        EXPECT_TRUE(ImageOfProperty(wrapped.Subject.get(), property).isNull()) << property;
    }
}

} // namespace qtobjects_values

namespace qtobjects_values {

// ---- references ----

// A root with two subjects and a grandchild subject, and a plain QObject.
struct TReferringTree {
    // Members are built in this order: Root before the children that take it as parent, Second
    // before Grandchild, and Tree last so that it wraps a finished tree. Destruction runs
    // backwards, so the proxies go before the objects. Root deletes its children as their Qt
    // parent.
    TSubject Root;
    TSubject* First = new TSubject(&Root);
    TSubject* Second = new TSubject(&Root);
    TSubject* Grandchild = new TSubject(Second);
    QObject* Plain = new QObject(&Root);
    std::unique_ptr<TQtObject> Tree{TQtObject::Wrap(&Root)};

    TQtObject* ProxyOf(const QObject* object) const { return Tree->ProxyInTree(object); }
};

TEST(QtValueRows, AReferenceRowShowsAndTakesTheProxiesOfTheTree)
{
    TReferringTree tree;
    tree.First->SetPeer(tree.Second);
    TQtObject* first = tree.ProxyOf(tree.First);
    TComponentProperties snapshot(first);
    TEProperty& peer = RowOf(snapshot, "peer");
    // The row holds the proxy standing for the peer, not the Qt object itself.
    EXPECT_EQ(peer.ObjectValue.Get(), tree.ProxyOf(tree.Second));
    EXPECT_EQ(GetTypeData(peer.PropInfo->PropType)->ClassType, first->ClassType()) << "the proxies that fit";

    // The targets are a deeper descendant, the root above and the object itself, so position in
    // the tree does not limit what may be referred to.
    for (QObject* target : std::vector<QObject*>{tree.Grandchild, &tree.Root, tree.First}) {
        const TWriteReport report = snapshot.Write(first, peer, TEditValue::OfObject(tree.ProxyOf(target)));
        EXPECT_EQ(tree.First->Peer(), target);
        EXPECT_EQ(report.ObjectAfter.Get(), tree.ProxyOf(target));
    }
    snapshot.Write(first, peer, TEditValue::OfObject(nullptr));
    EXPECT_EQ(tree.First->Peer(), nullptr);
    EXPECT_EQ(peer.ObjectValue.Get(), nullptr);
    // Any QObject fits a QObject*.
    snapshot.Write(first, RowOf(snapshot, "buddy"), TEditValue::OfObject(tree.ProxyOf(tree.Plain)));
    EXPECT_EQ(tree.First->Buddy(), tree.Plain);
}

TEST(QtValueRows, AReferenceRowRefusesWhatIsNoLiveObjectOfItsType)
{
    TReferringTree tree;
    TQtObject* first = tree.ProxyOf(tree.First);
    TComponentProperties snapshot(first);
    TEProperty& peer = RowOf(snapshot, "peer");
    // Plain has a proxy in the same tree but is only a QObject, so the class of the object behind
    // the proxy decides.
    EXPECT_NE(Refusal<EPropertyError>([&] { snapshot.Write(first, peer, TEditValue::OfObject(tree.ProxyOf(tree.Plain))); })
                  .find("a QObject is not a qtobjects_fixture::TSubject*"),
              std::string::npos);
    TComponent notAProxy(nullptr);
    EXPECT_NE(Refusal<EPropertyError>([&] { snapshot.Write(first, peer, TEditValue::OfObject(&notAProxy)); })
                  .find("refers to Qt objects, not to TComponent"),
              std::string::npos);
    // A proxy whose object has gone stays until the next turn.
    TQtObject* gone = tree.ProxyOf(tree.Grandchild);
    // The proxy is looked up before the delete, while the object can still be found. No events are
    // processed afterwards, so the proxy is still there to be offered. Deleting the object also
    // takes it from its parent, so the tree does not delete it twice.
    delete tree.Grandchild;
    EXPECT_NE(Refusal<EPropertyError>([&] { snapshot.Write(first, peer, TEditValue::OfObject(gone)); })
                  .find("its Qt object has been destroyed"),
              std::string::npos);
    // The peer was null from the start, and none of the three refused writes may have set it.
    EXPECT_EQ(tree.First->Peer(), nullptr);
}

// An object outside the tree has no proxy: the row says where it is without touching it, as
// it may be gone (a plain pointer is not cleared when it goes).
TEST(QtValueRows, AReferenceOutsideTheTreeIsShownByItsAddressOnly)
{
    TReferringTree tree;
    auto* outside = new TSubject();
    // The address is turned into text while the object still exists; one digit as the minimum
    // width means no padding with zeros.
    const std::string address = "0x" + IntToHex(reinterpret_cast<uintptr_t>(outside), 1);
    tree.First->RawBuddy = outside;
    // Deleted before the snapshot on purpose: reading the row must work from the pointer's value
    // alone.
    delete outside;
    TComponentProperties snapshot(tree.ProxyOf(tree.First), TSnapshotReading::Tolerant);
    // A tolerant snapshot keeps the refusal in the row's ReadError, where the whole message can be
    // compared.
    EXPECT_EQ(RowOf(snapshot, "rawBuddy").ReadError,
              "Property rawBuddy refers to an object outside the inspected tree (a QObject* at " + address + ")");
}

} // namespace qtobjects_values
