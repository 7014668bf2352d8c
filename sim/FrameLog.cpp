/*
 * Keeps the newest frame records in a bounded deque behind one mutex and, once StreamTo has opened
 * a file, also writes each record to it as Add receives it. Add formats through Line, writes and
 * flushes the stream, then appends the record and drops the oldest. WriteTo takes a snapshot
 * through Records and writes it out separately.
 */
#include "FrameLog.h"

#include <charconv>

#include "WireBytes.h"

namespace sim {

// A bound of 0 becomes 1, so Add always keeps at least the record it was just given.
FrameLog::FrameLog(std::size_t max_records) : max_records_(max_records == 0 ? 1 : max_records) {}

FrameLog::~FrameLog() {
    if (stream_) std::fclose(stream_);
}

void FrameLog::Add(FrameRecord record) {
    std::lock_guard lock(mutex_);
    if (stream_) {
        const std::string line = Line(record) + "\n";
        std::fputs(line.c_str(), stream_);
        // Flushing after each line puts every record in the file as soon as it is added, instead
        // of only when the stdio buffer fills.
        std::fflush(stream_);
    }
    records_.push_back(std::move(record));
    while (records_.size() > max_records_) records_.pop_front();
}

std::vector<FrameRecord> FrameLog::Records() const {
    std::lock_guard lock(mutex_);
    return {records_.begin(), records_.end()};
}

void FrameLog::Clear() {
    std::lock_guard lock(mutex_);
    records_.clear();
}

bool FrameLog::WriteTo(const std::string& path) const {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    bool ok = true;
    // Records() copies under the lock, so the file is written without holding the mutex and
    // records added meanwhile are not included.
    for (const auto& record : Records()) {
        const std::string line = Line(record) + "\n";
        ok = ok && std::fputs(line.c_str(), file) >= 0;
    }
    // The file must close cleanly and every line must have been written for the result to be true.
    return std::fclose(file) == 0 && ok;
}

bool FrameLog::StreamTo(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    // The file is opened before the lock is taken; the old stream is closed under the lock so that
    // Add never writes to a closed stream.
    std::lock_guard lock(mutex_);
    if (stream_) std::fclose(stream_);
    stream_ = file;
    return true;
}

std::string FrameLog::Line(const FrameRecord& record) {
    // "12.345 ms  > 65 00 1F  < 65  load trajectory ..." with milliseconds
    // written by hand: no locale-dependent number formatting.
    char digits[32];
    const int64_t ms = record.time_us / 1000;
    // Worked number: 12345 us gives ms 12 and frac 345, so "12.345"; frac is taken from the
    // absolute value so its digits stay 0 to 9.
    const int64_t frac = (record.time_us < 0 ? -record.time_us : record.time_us) % 1000;
    auto end = std::to_chars(digits, digits + sizeof digits, ms).ptr;
    std::string line(digits, end);
    line.push_back('.');
    // Always three digits, with leading zeros kept: frac 5 is written ".005".
    line.push_back(static_cast<char>('0' + frac / 100));
    line.push_back(static_cast<char>('0' + frac / 10 % 10));
    line.push_back(static_cast<char>('0' + frac % 10));
    line += " ms  > " + HexBytes(record.frame);
    line += "  < " + (record.answer.empty() ? std::string("(none)") : HexBytes(record.answer));
    line += "  " + record.text;
    return line;
}

}  // namespace sim
