#pragma once
// Gives the material list the commands that the formula, pricing and report modules provide:
// the semi-finished formula, supplier prices, the products that use a material and the four
// stock reports.

namespace masterdata {

void registerFormulaCommands();

} // namespace masterdata
