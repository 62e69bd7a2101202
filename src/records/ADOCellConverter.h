// Turns the stored cells of external data into table values without a heap value per cell where
// the column's type is known; every other cell takes the general path of ADOCellValue.
#pragma once

#include "ado/ColumnData.h"

#include <QString>
#include <limits>
#include <vector>

namespace records {

// A table value: a whole number, a double, or a text whose characters lie in a buffer beside it.
struct ADOTableCell
{
    enum Kind : quint8
    {
        Text,
        Whole,
        Number
    };

    Kind kind = Text;
    quint32 size = 0; // characters of a text
    qint64 bits = 0;  // the whole number, the double's bits, or where the text's characters start
};

class ADOCellConverter final
{
public:
    // Takes the user's number format as it is now, for all the cells it converts. One thread at a
    // time converts with an object.
    ADOCellConverter();

    // The value ADOCellValue gives for the cell's value with the FieldTypeCode code; the characters
    // of a text are appended to chars.
    ADOTableCell convert(int code, const ado::StoredCell &cell, std::vector<char16_t> &chars) const;

private:
    bool wholeNumber(const ado::StoredCell &cell, ADOTableCell &out) const;
    bool decimal(const ado::StoredCell &cell, ADOTableCell &out, std::vector<char16_t> &chars) const;
    bool dateTime(const ado::StoredCell &cell, ADOTableCell &out, std::vector<char16_t> &chars) const;
    void appendDecimal(bool negative, quint64 hundredths, std::vector<char16_t> &chars) const;
    static ADOTableCell general(int code, const ado::StoredCell &cell, std::vector<char16_t> &chars);

    // Decimals are written here only where the user's format writes whole numbers as ASCII digits
    // in groups of three, as this writer does; elsewhere they take the general path.
    bool m_plainGroups = false;
    std::u16string m_groupSeparator;
    std::u16string m_decimalPoint;
    std::u16string m_negativeSign;
    // The calendar date of the last day converted.
    mutable struct
    {
        qint64 julianDay = std::numeric_limits<qint64>::min();
        int year = 0;
        int month = 0;
        int day = 0;
    } m_day;
};

} // namespace records
