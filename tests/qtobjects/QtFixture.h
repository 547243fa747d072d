#pragma once
// A test subject with its proxy, and the rows of a snapshot of it.
#include "QtSubject.h"

#include "engine/PropUni.h"
#include "qtobjects/QtObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qtobjects_fixture {

// The proxy goes first, as it would in a host whose inspector outlives no object.
struct TWrappedSubject {
    std::unique_ptr<TSubject> Subject = std::make_unique<TSubject>();
    std::unique_ptr<oi::TQtObject> Proxy{oi::TQtObject::Wrap(Subject.get())};
};

// The row of `name` in `snapshot`; fails the test when there is none.
inline oi::TEProperty& RowOf(const oi::TComponentProperties& snapshot, const std::string& name)
{
    oi::TEProperty* row = snapshot.PropertyRows().Find(name);
    if (!row)
        ADD_FAILURE() << "no row " << name;
    static oi::TEProperty none;
    return row ? *row : none;
}

} // namespace qtobjects_fixture
