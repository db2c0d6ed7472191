#include "FaultSuite.h"
namespace velmora::faults {
void runConcurrency(Scratch&, const BaseMeet&, Tally&) {}
}
