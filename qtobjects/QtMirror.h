#pragma once
// The platform object that stands for the value of one property of a Qt object, so that the
// platform's class editors serve it: a TFont for a QFont, a TStringList for a QStringList, a
// TPicture for a QPixmap, QIcon or QImage. Each proxy keeps one mirror per such property and
// frees it with itself; an editor or snapshot holding the mirror holds it no longer than the
// proxy (see TQtObject).
//
//   TFont* font = static_cast<TFont*>(mirror.Read());   // the QObject's font now
//   font->SetSize(12);                                   // reaches the QObject at once
//
// Read refreshes the mirror from the QObject; every change of the mirror, by anyone, is
// written to the QObject (a refusal raises from the change). A font keeps what TFont cannot
// say (weight, spacing, ...): only the attributes that changed are written.
#include "platform/classes/Persistent.h"

#include <QVariant>

#include <memory>

namespace oi {

class TQtObject;
class TQtPropertyAccessor;

class TQtMirror final : public TObject {
public:
    TQtMirror(TQtObject& proxy, const TQtPropertyAccessor& access);
    ~TQtMirror() override;

    // The mirror, holding the QObject's current value.
    TPersistent* Read();
    // Writes `source`, a font, string list or picture as the mirror is (null: an empty list or
    // picture), to the QObject and reads it back; raises EPropertyError for what it cannot take.
    void Write(const TPersistent* source);

private:
    void MirrorChanged(TObject* sender);
    QVariant ValueOf(const TPersistent* source) const;

    TQtObject& FProxy;
    const TQtPropertyAccessor& FAccess;
    std::unique_ptr<TPersistent> FMirror;
    // A font as last read: a write compares with it to learn which attributes changed.
    std::unique_ptr<TPersistent> FRead;
    bool FReading = false;
};

} // namespace oi
