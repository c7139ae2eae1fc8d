#pragma once
// The figures the program keeps: every number written to the file is finite and has at most
// 15 digits before its decimal point, the most that the display formats show (beyond that a
// format can no longer show the figure, and sums and balances lose their units). One check
// serves the cells, where a typed figure is refused (kit::ConvertError), and every statement of
// the data layer, where a figure that a computation made (a line amount, a balance) is refused
// before the write is kept (FigureError): nothing of the command is written.
#include "kit/sys/Errors.h"

#include <QString>

namespace kit::db {

// The first magnitude the file does not take.
constexpr double kFigureLimit = 1e15;

// Whether a figure may be stored: finite and of a magnitude below kFigureLimit.
bool figureFits(double value);

// The refusal of a typed figure ("输入的数值超出范围……").
QString typedFigureText(const QString& typed);
// The refusal of a computed one ("计算结果超出范围……").
QString computedFigureText();

// A figure that a statement would write and that the file does not take; the statement's
// transaction is rolled back. detail(): the table, the column and the value, for the log.
class FigureError : public kit::FloatOverflowError {
public:
    using kit::FloatOverflowError::FloatOverflowError;
};

// Throws kit::ConvertError when a typed figure does not fit.
void checkTypedFigure(double value, const QString& typed);

} // namespace kit::db
