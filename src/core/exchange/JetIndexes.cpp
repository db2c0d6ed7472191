/*
 * Builds the index keys Jet files catalogue rows under and merges new entries into an index that
 * is a single leaf page. A key starts with the flag byte, followed by the sign-flipped bytes of a
 * number or one sort weight per character, so plain byte order is key order. entriesOf splits a
 * leaf's entry area wherever its bitmap has a bit set; addToLeaf adds the new entries, sorts them
 * bytewise, lays them out again and sets a fresh bitmap.
 */
#include "core/exchange/JetIndexes.h"

#include "core/exchange/JetPages.h"

#include <algorithm>

namespace velmora::jet {

namespace {

constexpr char KeyFlag = 0x7f; // ascending, not empty
constexpr char TextEnd = 0x01;
// The bitmap runs from MaskAt up to EntriesAt, so it can mark (0x1e0 - 0x1b) * 8 = 3624 entry
// ends.
constexpr int MaskAt = 0x1b;
constexpr int EntriesAt = 0x1e0;
constexpr int PrefixLengthAt = 0x18;

// The General sort order's weights, as Access files them: letters by their
// lower case, two apart except where another character sorts between.
std::optional<char> weight(QChar c)
{
    static const char letters[] = {0x4a, 0x4c, 0x4d, 0x4f, 0x51, 0x53, 0x55, 0x57, 0x59, 0x5b, 0,
                                   0x5e, 0x60, 0x62, 0x64, 0x66, 0x68, 0x69, 0x6b, 0x6d, 0x6f, 0x71,
                                   0,    0,    0x76, 0};
    // Lower-casing first gives 'A' and 'a' the same weight, so case does not count.
    const char16_t u = c.toLower().unicode();
    // Digits weigh 0x36 for '0' up to 0x36 + 18 = 0x48 for '9'.
    if (u >= u'0' && u <= u'9')
        return char(0x36 + 2 * (u - u'0'));
    // A zero in the table marks a letter with no known weight, which makes textKey give none.
    if (u >= u'a' && u <= u'z' && letters[u - u'a'] != 0)
        return letters[u - u'a'];
    return std::nullopt;
}

std::vector<QByteArray> entriesOf(const QByteArray& page)
{
    std::vector<QByteArray> entries;
    int start = EntriesAt;
    // A set bit k means an entry ends at EntriesAt + k, and that entry starts where the previous
    // one ended: bits 10 and 25 give entries of 10 and 15 bytes.
    for (int bit = 0; bit < (EntriesAt - MaskAt) * 8; ++bit)
        if ((quint8(page[MaskAt + bit / 8]) >> (bit % 8)) & 1) {
            entries.push_back(page.mid(start, EntriesAt + bit - start));
            start = EntriesAt + bit;
        }
    return entries;
}

} // namespace

QByteArray longKey(qint32 value)
{
    // Flipping the sign bit makes big-endian byte order follow signed order: -1 becomes 0x7fffffff
    // and 0 becomes 0x80000000.
    const quint32 flipped = quint32(value) ^ 0x80000000u;
    QByteArray key(1, KeyFlag);
    for (int shift = 24; shift >= 0; shift -= 8)
        key.append(char((flipped >> shift) & 0xff));
    return key;
}

std::optional<QByteArray> textKey(const QString& text)
{
    QByteArray key(1, KeyFlag);
    for (QChar c : text) {
        const std::optional<char> w = weight(c);
        if (!w)
            return std::nullopt;
        key.append(*w);
    }
    // Every weight is at least 0x36, so this end byte makes "ab" sort before "abc".
    key.append(TextEnd);
    return key;
}

QByteArray indexEntry(const QByteArray& key, quint32 rowPointer)
{
    QByteArray entry = key;
    // The pointer is written high byte first, so entries with equal keys sort by row position.
    entry.append(char((rowPointer >> 24) & 0xff));
    entry.append(char((rowPointer >> 16) & 0xff));
    entry.append(char((rowPointer >> 8) & 0xff));
    entry.append(char(rowPointer & 0xff));
    return entry;
}

bool addToLeaf(QByteArray& page, const std::vector<QByteArray>& added)
{
    // Any other kind of page is refused before anything is changed.
    if (page[0] != 0x04 || get32(page, 12) != 0 || get32(page, 16) != 0 || get16(page, PrefixLengthAt) != 0)
        return false;
    std::vector<QByteArray> entries = entriesOf(page);
    entries.insert(entries.end(), added.begin(), added.end());
    std::sort(entries.begin(), entries.end());
    QByteArray rebuilt = page.left(EntriesAt);
    // Clears the old bitmap so that only the rebuilt entries' ends are marked.
    rebuilt.replace(MaskAt, EntriesAt - MaskAt, QByteArray(EntriesAt - MaskAt, '\0'));
    for (const QByteArray& entry : entries) {
        rebuilt += entry;
        const int bit = int(rebuilt.size()) - EntriesAt;
        // Returning here leaves the caller's page untouched, because it is assigned only at the
        // end.
        if (rebuilt.size() > PageSize || bit >= (EntriesAt - MaskAt) * 8)
            return false;
        rebuilt[MaskAt + bit / 8] = char(quint8(rebuilt[MaskAt + bit / 8]) | (1 << (bit % 8)));
    }
    const int used = int(rebuilt.size());
    // The word at offset 2 holds the free space: PageSize minus the bytes in use.
    put16(rebuilt, 2, quint32(PageSize - used));
    rebuilt.resize(PageSize, '\0');
    page = rebuilt;
    return true;
}

} // namespace velmora::jet
