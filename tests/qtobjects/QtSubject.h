#pragma once
// A plain QObject of the tests with one property of every type a Qt object's row shows.
#include <QByteArray>
#include <QChar>
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QMargins>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringList>
#include <QUrl>

namespace qtobjects_fixture {

// A type Qt knows nothing to say about: no text, no conversion.
struct TOpaque {
    int Value = 0;
    bool operator==(const TOpaque&) const = default;
};

} // namespace qtobjects_fixture

Q_DECLARE_METATYPE(qtobjects_fixture::TOpaque)

namespace qtobjects_fixture {

class TSubject : public QObject {
    Q_OBJECT
public:
    // Values far apart, as Qt's own enumerations often are.
    enum Mood { Calm = 1, Busy = 5, Away = 40 };
    Q_ENUM(Mood)
    // One-bit keys, a key for none and one for several.
    enum Part { NoPart = 0, Head = 0x1, Body = 0x2, Tail = 0x8, Whole = Head | Body | Tail };
    Q_DECLARE_FLAGS(Parts, Part)
    Q_FLAG(Parts)

    Q_PROPERTY(bool flag MEMBER Flag)
    Q_PROPERTY(int number MEMBER Number)
    Q_PROPERTY(uint count MEMBER Count)
    Q_PROPERTY(short small MEMBER Small)
    Q_PROPERTY(uchar octet MEMBER Octet)
    Q_PROPERTY(qlonglong big MEMBER Big)
    Q_PROPERTY(qulonglong huge MEMBER Huge)
    Q_PROPERTY(double ratio MEMBER Ratio)
    Q_PROPERTY(float scale MEMBER Scale)
    Q_PROPERTY(QString text MEMBER Text)
    Q_PROPERTY(QByteArray bytes MEMBER Bytes)
    Q_PROPERTY(QUrl link MEMBER Link)
    Q_PROPERTY(QChar letter MEMBER Letter)
    Q_PROPERTY(Mood mood MEMBER MoodValue)
    Q_PROPERTY(Parts parts READ GetParts WRITE SetParts)
    Q_PROPERTY(Qt::Alignment alignment MEMBER Alignment)
    Q_PROPERTY(Qt::FocusPolicy focus MEMBER Focus)
    Q_PROPERTY(Qt::CursorShape cursorShape MEMBER Cursor)
    Q_PROPERTY(QColor colour MEMBER Colour)
    Q_PROPERTY(QSize size MEMBER Size)
    Q_PROPERTY(QSizeF sizeF MEMBER SizeF)
    Q_PROPERTY(QPoint point MEMBER Point)
    Q_PROPERTY(QPointF pointF MEMBER PointF)
    Q_PROPERTY(QRect rect MEMBER Rect)
    Q_PROPERTY(QRectF rectF MEMBER RectF)
    Q_PROPERTY(QMargins margins MEMBER Margins)
    Q_PROPERTY(QStringList lines MEMBER Lines)
    Q_PROPERTY(QFont font MEMBER Font)
    Q_PROPERTY(QCursor cursor MEMBER Cursor2)
    Q_PROPERTY(QPixmap pixmap READ GetPixmap WRITE SetPixmap)
    Q_PROPERTY(QIcon icon READ GetIcon WRITE SetIcon)
    Q_PROPERTY(QImage image MEMBER Image)
    Q_PROPERTY(QObject* buddy READ Buddy WRITE SetBuddy)
    Q_PROPERTY(qtobjects_fixture::TSubject* peer READ Peer WRITE SetPeer)
    Q_PROPERTY(QObject* rawBuddy MEMBER RawBuddy)
    Q_PROPERTY(qtobjects_fixture::TOpaque opaque MEMBER Opaque)
    Q_PROPERTY(int fixed READ Fixed)
    // Follows text until set; its reset makes it follow again.
    Q_PROPERTY(QString label READ Label WRITE SetLabel RESET ResetLabel)

public:
    using QObject::QObject;
    int Fixed() const { return 7; }
    // Flags of the class itself take a getter and a setter: moc cannot make MEMBER ones.
    Parts GetParts() const { return PartsValue; }
    void SetParts(Parts parts) { PartsValue = parts; }
    // Pixmaps and icons cannot be compared, so moc makes no MEMBER ones.
    QPixmap GetPixmap() const { return Pixmap; }
    void SetPixmap(const QPixmap& pixmap) { Pixmap = pixmap; }
    QIcon GetIcon() const { return Icon; }
    void SetIcon(const QIcon& icon) { Icon = icon; }
    // References held as Qt holds them, cleared when the object referred to goes.
    QObject* Buddy() const { return BuddyValue; }
    void SetBuddy(QObject* buddy) { BuddyValue = buddy; }
    TSubject* Peer() const { return PeerValue; }
    void SetPeer(TSubject* peer) { PeerValue = peer; }
    Q_INVOKABLE void Poke() {}
    QString Label() const { return OwnLabel.isNull() ? Text : OwnLabel; }
    void SetLabel(const QString& label) { OwnLabel = label.isNull() ? QStringLiteral("") : label; }
    void ResetLabel() { OwnLabel = QString(); }

signals:
    void moodChanged(qtobjects_fixture::TSubject::Mood mood);
    // A defaulted parameter: moc adds a clone without it.
    void moved(int x, int y = 0);
    void pinged(int, const QString& from);
    // An overload: listed by its signature.
    void pinged(int times);

public slots:
    void Nudge() {}

public:

    bool Flag = true;
    int Number = -5;
    uint Count = 4000000000u;
    short Small = -300;
    uchar Octet = 200;
    qlonglong Big = -5000000000;
    qulonglong Huge = 18000000000000000000ull;
    double Ratio = 0.25;
    float Scale = 1.5f;
    QString Text = QStringLiteral(u"caf\u00E9 \u20AC #1;");
    QByteArray Bytes = QByteArray("a\xFF" "b", 3);
    QUrl Link = QUrl(QStringLiteral("https://example.org/docs?page=2"));
    QChar Letter = QChar(u'\u00E9');
    Mood MoodValue = Busy;
    Parts PartsValue = Parts(Head | Tail);
    Qt::Alignment Alignment = Qt::AlignRight | Qt::AlignBottom;
    Qt::FocusPolicy Focus = Qt::WheelFocus;
    Qt::CursorShape Cursor = Qt::IBeamCursor;
    QColor Colour = QColor(0x12, 0x34, 0x56);
    QSize Size = QSize(300, 40);
    QSizeF SizeF = QSizeF(0.1, 2.5);
    QPoint Point = QPoint(-3, 4);
    QPointF PointF = QPointF(1e300, -0.5);
    QRect Rect = QRect(10, 20, 300, 40);
    QRectF RectF = QRectF(1.25, 2, 3, 4);
    QMargins Margins = QMargins(1, 2, 3, 4);
    QStringList Lines = {QStringLiteral("one")};
    QFont Font = QFont(QStringLiteral("Sans"), 10);
    QCursor Cursor2 = QCursor(Qt::IBeamCursor);
    QPixmap Pixmap;
    QIcon Icon;
    QImage Image;
    QPointer<QObject> BuddyValue;
    QPointer<TSubject> PeerValue;
    // Not cleared when the object goes: only its address may be used.
    QObject* RawBuddy = nullptr;
    TOpaque Opaque;
    QString OwnLabel;
};

// Counts the reads of its numbers: one tells of its changes through its NOTIFY signal, one
// tells nothing, one never changes.
class TCounted : public QObject {
    Q_OBJECT
    Q_PROPERTY(int told READ Told WRITE SetTold NOTIFY toldChanged)
    Q_PROPERTY(int untold READ Untold WRITE SetUntold)
    Q_PROPERTY(int steady READ Steady CONSTANT)

public:
    using QObject::QObject;
    int Told() const
    {
        ++ToldReads;
        return ToldValue;
    }
    void SetTold(int value)
    {
        if (value == ToldValue)
            return;
        ToldValue = value;
        emit toldChanged(value);
    }
    int Untold() const
    {
        ++UntoldReads;
        return UntoldValue;
    }
    void SetUntold(int value) { UntoldValue = value; }
    int Steady() const
    {
        ++SteadyReads;
        return 8;
    }
    // How many connections hear toldChanged.
    int ToldListeners() const { return receivers(SIGNAL(toldChanged(int))); }

    int ToldValue = 1;
    int UntoldValue = 1;
    mutable int ToldReads = 0;
    mutable int UntoldReads = 0;
    mutable int SteadyReads = 0;

signals:
    void toldChanged(int value);
};

} // namespace qtobjects_fixture
