#include "FaultSuite.h"
namespace velmora::faults {
void runHostileInputs(Scratch&, const BaseMeet&, Tally&) {}
}
