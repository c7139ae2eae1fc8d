#pragma once
// The one material stock movement rule of every post and reversal that moves material, and
// the product stock rule of the finished-goods families.
//
// Material, with direction d = +1 when the stock rises and -1 when it falls, for a line of
// weight ss (jin), pieces per jin sl_s and quantity sl:
//   1. when weight + d*ss != 0: quantityp := (quantityp*weight + d*ss*sl_s) / (weight + d*ss),
//      with the material's quantityp and weight before the movement;
//   2. the family's month and year counter pair changes by +/- sl; quantity += d*sl;
//   3. when the new quantityp != 0: weight := quantity / quantityp, else weight stays.
#include "documents/engine/Statements.h"

#include <optional>

namespace documents {

struct MaterialStock {
    double quantity = 0;
    double weight = 0;
    double quantityp = 0;
};

// Steps 1 and 3 on the figures of one material (the counters are the caller's).
MaterialStock moveMaterial(const MaterialStock& before, int d, double ss, double sl_s, double sl);

enum class CounterPair { In, Out };   // quantity_in/quantityn_in or quantity_out/quantityn_out (products: y_in/n_in, y_out/n_out)

// Applies the movement to the material row with that intno (the first one); a missing row
// moves nothing and answers false. counterChange is added to both counters of the pair.
bool moveMaterialRow(Statements& sql, const QString& spintno, int d, CounterPair pair, double counterChange,
                     double ss, double sl_s, double sl);

// Finished goods: the product's stock sl changes by change, and its month and year counters of
// the pair (y_in/n_in or y_out/n_out) by counterChange; false when no row has that intno.
bool moveProductRow(Statements& sql, const QString& spintno, double change, CounterPair pair, double counterChange);

// The stock an item row holds (material quantity or product sl); nullopt when no row has that intno.
std::optional<double> materialStock(Statements& sql, const QString& spintno);
std::optional<double> productStock(Statements& sql, const QString& spintno);

} // namespace documents
