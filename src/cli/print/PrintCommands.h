#pragma once

#include "cli/Commands.h"

namespace velmora::report {
struct Report;
}

namespace velmora::cli {

// The documents of a meet, and its certificates, written as PDF files.
std::vector<Command> printCommands();
std::vector<Command> certificateCommands();

// Lays the document out and writes it to the --pdf file, telling the
// operator how many pages went where.
void writeDocument(const report::Report& document, const CliArgs& args, const QString& title, QTextStream& out);

} // namespace velmora::cli
