/*
 * Sorts a field's Qt meta-type into the four kinds the query builder treats differently; any type
 * not listed, strings included, counts as text.
 */
#include "core/query/FieldKind.h"

namespace velmora {

FieldKind fieldKindOf(QMetaType type)
{
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return FieldKind::Number;
    case QMetaType::Bool:
        return FieldKind::YesNo;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return FieldKind::Date;
    default:
        return FieldKind::Text;
    }
}

} // namespace velmora
