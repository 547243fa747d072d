#include "platform/typinfo/PropAccess.h"

#include "platform/rtl/Conversions.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/typinfo/Publish.h"

#include <cstdio>
#include <cstdlib>

namespace oi {

namespace {

const TPropAccessor& Reader(const TObject* instance, PPropInfo prop)
{
    if (!instance || !prop || !prop->Access)
        throw EPropertyError("Property access needs an instance and a property");
    // An accessor casts the instance to its declaring class; anything else must not reach it.
    if (!instance->InheritsFrom(prop->DeclaringClass))
        throw EPropertyError(FormatMessage("%s has no property %s of class %s",
                                           {instance->ClassName(), prop->Name, prop->DeclaringClass->ClassName()}));
    return *prop->Access;
}

const TPropAccessor& Writer(TObject* instance, PPropInfo prop)
{
    const TPropAccessor& access = Reader(instance, prop);
    if (!access.CanWrite())
        publish_detail::RaiseReadOnly(prop);
    return access;
}

} // namespace

namespace publish_detail {

void RaiseBadClassValue(const TPropInfo* info)
{
    throw EPropertyError(FormatMessage("Property %s accepts only objects of class %s",
                                       {info->Name, info->PropType->Name}));
}

void RaiseOutOfRange(const TPropInfo* info, const std::string& value)
{
    throw EPropertyError(OutOfRangeMessage(info, value));
}

void RaiseReadOnly(const TPropInfo* info)
{
    throw EPropertyError(FormatMessage("Property %s is read-only", {info ? info->Name : std::string("?")}));
}

void RaiseBadDefault(const TMetaClass& meta, const TPropInfo& info, PTypeInfo given)
{
    throw EPropertyError(FormatMessage("Class %s publishes property %s with a default of type %s; the property is of type %s",
                                       {meta.ClassName(), info.Name, given->Name, info.PropType->Name}));
}

void RaiseInexactDefault(const TMetaClass& meta, const TPropInfo& info, const std::string& given)
{
    throw EPropertyError(FormatMessage("Class %s publishes property %s with the default %s, which its type %s cannot hold",
                                       {meta.ClassName(), info.Name, given, info.PropType->Name}));
}

TClass DescribeAtStartUp(TClass cls)
{
    try {
        cls->SortedProperties();
    } catch (const std::exception& e) {
        // Nothing can catch an error raised while the program starts: say it, then stop.
        std::fprintf(stderr, "The class %s cannot be published: %s\n", cls->ClassName().c_str(), e.what());
        std::fflush(stderr);
        std::abort();
    }
    return cls;
}

std::string WideToNarrow(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out.push_back(c <= 0xFF ? static_cast<char>(c) : '?');
    return out;
}

std::u16string NarrowToWide(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char c : text)
        out.push_back(static_cast<unsigned char>(c));
    return out;
}

} // namespace publish_detail

int GetPropList(PTypeInfo typeInfo, TTypeKinds kinds, PPropInfo* list)
{
    if (!typeInfo || typeInfo->Kind != tkClass)
        return 0;
    int count = 0;
    for (PPropInfo p : typeInfo->Data.ClassType->SortedProperties())
        if (kinds.Contains(p->PropType->Kind)) {
            if (list)
                list[count] = p;
            ++count;
        }
    return count;
}

std::vector<PPropInfo> GetPropList(TClass cls, TTypeKinds kinds)
{
    std::vector<PPropInfo> list;
    for (PPropInfo p : cls->SortedProperties())
        if (kinds.Contains(p->PropType->Kind))
            list.push_back(p);
    return list;
}

PPropInfo GetPropInfo(PTypeInfo typeInfo, std::string_view name)
{
    if (!typeInfo || typeInfo->Kind != tkClass)
        return nullptr;
    return typeInfo->Data.ClassType->FindProperty(name);
}

PPropInfo GetPropInfo(const TObject* instance, std::string_view name)
{
    return instance ? instance->ClassType()->FindProperty(name) : nullptr;
}

int64_t GetOrdProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetOrd(instance); }
void SetOrdProp(TObject* instance, PPropInfo prop, int64_t value) { Writer(instance, prop).SetOrd(instance, value); }

TObject* GetObjectProp(const TObject* instance, PPropInfo prop)
{
    if (prop && prop->PropType->Kind != tkClass)
        throw EPropertyError(FormatMessage("Property %s is not an object property", {prop->Name}));
    return reinterpret_cast<TObject*>(static_cast<intptr_t>(GetOrdProp(instance, prop)));
}

void SetObjectProp(TObject* instance, PPropInfo prop, TObject* value)
{
    if (prop && prop->PropType->Kind != tkClass)
        throw EPropertyError(FormatMessage("Property %s is not an object property", {prop->Name}));
    SetOrdProp(instance, prop, static_cast<int64_t>(reinterpret_cast<intptr_t>(value)));
}

std::string GetStrProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetStr(instance); }
void SetStrProp(TObject* instance, PPropInfo prop, const std::string& value) { Writer(instance, prop).SetStr(instance, value); }
long double GetFloatProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetFloat(instance); }
void SetFloatProp(TObject* instance, PPropInfo prop, long double value) { Writer(instance, prop).SetFloat(instance, value); }
TMethod GetMethodProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetMethod(instance); }
void SetMethodProp(TObject* instance, PPropInfo prop, const TMethod& value) { Writer(instance, prop).SetMethod(instance, value); }
int64_t GetScaledProp(const TObject* instance, PPropInfo prop) { return Reader(instance, prop).GetScaled(instance); }
void SetScaledProp(TObject* instance, PPropInfo prop, int64_t value) { Writer(instance, prop).SetScaled(instance, value); }

std::string OutOfRangeMessage(PPropInfo prop, const std::string& value)
{
    return FormatMessage("Value %s is out of range for property %s of type %s",
                         {value, prop->Name, prop->PropType->Name});
}

std::string GetEnumName(PTypeInfo typeInfo, int64_t value)
{
    if (!typeInfo)
        return {};
    if (typeInfo->Kind == tkInteger || (typeInfo->Kind == tkInt64 && !IsUnsignedInt64(typeInfo)))
        return IntToStr(value);
    if (typeInfo->Kind == tkInt64)
        return std::to_string(static_cast<uint64_t>(value));
    if (typeInfo->Kind != tkEnumeration)
        return {};
    const TTypeData& data = typeInfo->Data;
    if (value < data.MinValue || value > data.MaxValue)
        return {};
    size_t index = static_cast<size_t>(value - data.MinValue);
    return index < data.NameList.size() ? data.NameList[index] : std::string();
}

int GetEnumValue(PTypeInfo typeInfo, std::string_view name)
{
    if (!typeInfo || typeInfo->Kind != tkEnumeration)
        return -1;
    const TTypeData& data = typeInfo->Data;
    for (size_t i = 0; i < data.NameList.size(); ++i)
        if (SameText(data.NameList[i], name))
            return data.MinValue + static_cast<int>(i);
    return -1;
}

bool IsStoredProp(const TObject* instance, PPropInfo prop)
{
    if (!prop->Stored)
        return false;
    return !prop->StoredRule || prop->StoredRule->IsStored(instance);
}

} // namespace oi
