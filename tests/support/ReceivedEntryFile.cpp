/*
 * Builds the empty six-table schema of a received entry file for the Jet writer, and finds a table
 * in it by name so callers can fill its rows. Each column is made by one of four small lambdas,
 * one per Jet type, so each table below reads as its column list in order.
 */
#include "support/ReceivedEntryFile.h"

#include <stdexcept>

namespace velmora::test {

std::vector<JetTable> receivedEntryTables()
{
    const auto whole = [](const char* name) { return JetColumn{QString::fromLatin1(name), JetType::LongInteger}; };
    // Text columns are 50 characters unless a length is given. GameName and FullName get 100 and
    // Staff gets 255.
    const auto text = [](const char* name, int length = 50) {
        return JetColumn{QString::fromLatin1(name), JetType::Text, length};
    };
    const auto yesNo = [](const char* name) { return JetColumn{QString::fromLatin1(name), JetType::YesNo}; };
    const auto date = [](const char* name) { return JetColumn{QString::fromLatin1(name), JetType::DateTime}; };
    // Each table is its name, then its columns in the site's order, then an empty row list.
    // writeJetFile receives the tables in this order.
    return {
        {QStringLiteral("Game"),
         {whole("GameID"), text("GameName", 100), date("FromDate"), date("ToDate"), whole("SingleLimit"),
          whole("TeamLimit")},
         {}},
        {QStringLiteral("GameItems"),
         {whole("GameItemsID"), whole("GameID"), text("Kind"), text("AgeGroup"), text("PlayItem"), text("Sex"),
          yesNo("IsTeam"), yesNo("IsAlmightiness"), text("RecordUnit"), text("OrderType"), text("MaskString"),
          text("DefaultValue")},
         {}},
        {QStringLiteral("GameUnit"),
         {whole("GameUnitID"), whole("GameID"), whole("SchoolID"), whole("PlayerID"), whole("GameItemsID"),
          text("UnitName", 100), text("CallRecord")},
         {}},
        {QStringLiteral("Player"),
         {whole("PlayerID"), whole("GameID"), whole("SchoolID"), text("PlayerNO"), text("Name"), text("Sex"),
          text("Birth"), text("Height"), text("Weight"), yesNo("IsSportMan"), text("AgeGroup")},
         {}},
        {QStringLiteral("School"),
         {whole("SchoolID"), text("SchoolNO"), text("FullName", 100), text("ShortName"), text("Master"),
          text("Contact"), text("Phone"), text("Staff", 255)},
         {}},
        {QStringLiteral("GameUnitPlayer"),
         {whole("GameUnitPlayerID"), whole("GameUnitID"), whole("PlayerID"), text("PlayerName")},
         {}},
    };
}

// This is a linear search where the first match wins. The returned reference stays valid only
// while the vector is not resized.
JetTable& tableNamed(std::vector<JetTable>& tables, const QString& name)
{
    for (JetTable& table : tables)
        if (table.name == name)
            return table;
    // It throws rather than returning a fallback, so a misspelled table name makes the test fail
    // loudly.
    throw std::out_of_range(("no table " + name).toStdString());
}

} // namespace velmora::test
