#include "Serial4.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <poll.h>

#include "DialogService.h"
#include "EventThread.h"

namespace {

constexpr int kAcceptedBaudrates[] = {110,   300,   600,   1200,  2400,   4800,   9600,  14400,
                                      19200, 38400, 56000, 57600, 115200, 128000, 256000};

// How long closing waits for the event thread to leave the port.
constexpr auto kIdleWait = std::chrono::milliseconds(750);

bool AcceptedBaudrate(int32_t rate) {
    return std::find(std::begin(kAcceptedBaudrates), std::end(kAcceptedBaudrates), rate) !=
           std::end(kAcceptedBaudrates);
}

std::string OwnErrorText(int code) {
    return code == TSerial::kPortNotActive ? "The port is not active" : "";
}

using Clock = std::chrono::steady_clock;

// Reads of up to this many bytes (the default queue size) use the stack.
constexpr size_t kReadOnStack = 2048;

int MillisecondsLeft(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<long long>(left, 0, INT_MAX));
}

}  // namespace

TSerial::TSerial() : eventThread_(std::make_unique<TEventThread>(*this)) {
    OnRxData.WhenChanged([this] { eventThread_->ListenersChanged(); });
    OnMessage.WhenChanged([this] { eventThread_->ListenersChanged(); });
}

TSerial::~TSerial() {
    ChangeActive(false);
    eventThread_.reset();  // stops and joins before any member goes
}

void TSerial::SetActive(bool open) { ChangeActive(open); }

void TSerial::ChangeActive(bool open) {
    if (active_) ClosePort();
    if (open) OpenPort();
}

void TSerial::ClosePort() {
    DeviceCall([](SerialDevice& d) { return d.Purge(); });
    DeviceCall([](SerialDevice& d) { return d.SetModemLine(ModemLine::Dtr, false); });
    DeviceCall([](SerialDevice& d) { return d.SetModemLine(ModemLine::Rts, false); });
    active_ = false;
    {
        std::lock_guard lock(stateMutex_);
        sessionOpen_ = false;
        sessionFd_ = -1;
    }
    eventThread_->AbandonRound();
    // The descriptor is closed only after the thread has left its wait on it,
    // so that it never waits on a closed or reused descriptor.
    WaitForEventThreadIdle();
    std::lock_guard lock(ioMutex_);
    device_.Close();
}

void TSerial::WaitForEventThreadIdle() {
    std::unique_lock lock(stateMutex_);
    // Closed from inside one of the thread's own deliveries: the thread is
    // parked in that delivery and will not touch the port again.
    stateChanged_.wait_for(lock, kIdleWait,
                           [&] { return !inWait_ || eventThread_->HandOverRunning(); });
}

void TSerial::OpenPort() {
    int error;
    {
        std::lock_guard lock(ioMutex_);
        error = device_.Open(port_);
        if (error == 0) ++generation_;
    }
    if (error != 0) {
        CheckLastError(error);
        return;
    }
    // RxQueueSize and TxQueueSize: Linux drivers keep queues of their own
    // size, so the values are stored and not applied.
    active_ = true;
    ApplySettings();
    DeviceCall([](SerialDevice& d) { return d.SetModemLine(ModemLine::Dtr, true); });
    DeviceCall([](SerialDevice& d) { return d.SetModemLine(ModemLine::Rts, true); });
    eventThread_->Resume();
    {
        std::lock_guard lock(stateMutex_);
        sessionOpen_ = true;
        sessionFd_ = device_.Descriptor();
    }
    stateChanged_.notify_all();
}

SerialSettings TSerial::BuildSettings() const {
    static constexpr SerialParity kParity[] = {SerialParity::None, SerialParity::Odd,
                                               SerialParity::Even, SerialParity::Mark,
                                               SerialParity::Space};
    static constexpr SerialFlowControl kFlow[] = {SerialFlowControl::None, SerialFlowControl::RtsCts,
                                                  SerialFlowControl::DtrDsr,
                                                  SerialFlowControl::XonXoff};
    SerialSettings settings;
    settings.baudRate = baudrate_;
    settings.dataBits = dataBits_ == d7bit ? 7 : 8;
    settings.parity = kParity[parity_];
    settings.stopBits = stopBits_ == st2bit ? 2 : 1;
    settings.checkParity = checkParity_;
    settings.flow = kFlow[flowMode_];
    // The XON/XOFF limits (RxQueueSize div 3) and the error character have no
    // termios counterpart: not applied.
    return settings;
}

void TSerial::ApplySettings() {
    if (!active_) return;  // every opening applies the settings anew
    SerialSettings settings = BuildSettings();
    DeviceCall([&](SerialDevice& d) { return d.Apply(settings); });
    // Reads never wait (non-blocking descriptor); writes wait at most Timeout
    // in SendString, with or without flow control.
}

template <typename Call>
bool TSerial::DeviceCall(const Call& call) {
    int error;
    {
        std::lock_guard lock(ioMutex_);
        if (!device_.IsOpen()) return false;
        error = call(device_);
    }
    if (error == 0) return true;
    CheckLastError(error);
    return false;
}

void TSerial::SendString(const std::string& data) {
    if (!active_) {
        ReportError(kPortNotActive);
        return;
    }
    // WaitOnTxFull: the write below waits for room anyway, bounded by Timeout
    // and without processing window messages in the middle of a frame.
    // Without an OnTxEmpty handler nobody needs to know when it drained.
    if (WriteAll(data) && OnTxEmpty) eventThread_->NoteWrite();
}

bool TSerial::WriteAll(const std::string& data) {
    auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs_);
    const auto* bytes = reinterpret_cast<const uint8_t*>(data.data());
    size_t sent = 0;
    while (sent < data.size()) {
        size_t done = 0;
        if (!DeviceCall([&](SerialDevice& d) { return d.Write(bytes + sent, data.size() - sent, done); }))
            return false;
        sent += done;
        if (sent == data.size()) break;
        int leftMs = MillisecondsLeft(deadline);
        if (leftMs == 0) {
            CheckLastError(ETIMEDOUT);  // the rest is not sent
            return false;
        }
        pollfd room{device_.Descriptor(), POLLOUT, 0};
        if (::poll(&room, 1, leftMs) < 0 && errno != EINTR) {
            CheckLastError(errno);
            return false;
        }
    }
    return true;
}

int TSerial::ReadByte(uint8_t& b) {
    if (!active_) {
        ReportError(kPortNotActive);
        return 0;
    }
    uint8_t byte = 0;
    size_t got = 0;
    if (!DeviceCall([&](SerialDevice& d) { return d.Read(&byte, 1, got); })) return 0;
    if (got == 1) b = byte;
    return static_cast<int>(got);
}

int TSerial::ReadString(std::string& s) {
    s.clear();
    return ReadAppend(s);
}

int TSerial::ReadAppend(std::string& s) {
    if (!active_) {
        ReportError(kPortNotActive);
        return 0;
    }
    // One read: a terminal's read gives all that waits, up to the size asked,
    // and a second one would only cost a system call to find nothing. Read on
    // the stack, not into the string made as long as the most it can take:
    // clearing that much in every exchange cost more than the read.
    const size_t limit = size_t{rxQueueSize_} + 1;
    std::array<uint8_t, kReadOnStack> onStack;
    std::vector<uint8_t> large;
    uint8_t* buffer = onStack.data();
    if (limit > onStack.size()) {
        large.resize(limit);
        buffer = large.data();
    }
    size_t total = 0;
    if (!DeviceCall([&](SerialDevice& d) { return d.Read(buffer, limit, total); })) total = 0;
    s.append(reinterpret_cast<const char*>(buffer), total);
    return static_cast<int>(total);
}

bool TSerial::WaitForInput(int timeoutMs) {
    if (!active_) return false;
    auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        pollfd input{device_.Descriptor(), POLLIN, 0};
        int ready = ::poll(&input, 1, MillisecondsLeft(deadline));
        if (ready > 0) return (input.revents & POLLIN) != 0;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool TSerial::LineHungUp() {
    if (!active_) return false;
    std::lock_guard lock(ioMutex_);
    if (!device_.IsOpen()) return false;
    pollfd line{device_.Descriptor(), 0, 0};
    return ::poll(&line, 1, 0) > 0 && (line.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void TSerial::SetSignal(uint8_t signal, bool state) {
    if (!active_) {
        ReportError(kPortNotActive);
        return;
    }
    if (signal > 1) return;  // no line function for other signals
    ModemLine line = signal == 0 ? ModemLine::Rts : ModemLine::Dtr;
    DeviceCall([&](SerialDevice& d) { return d.SetModemLine(line, state); });
}

int32_t TSerial::GetRxWaiting() {
    int count = 0;
    if (!active_ || !DeviceCall([&](SerialDevice& d) { return d.InputWaiting(count); })) return 0;
    return count;
}

int32_t TSerial::GetTxWaiting() {
    int count = 0;
    if (!active_ || !DeviceCall([&](SerialDevice& d) { return d.OutputWaiting(count); })) return 0;
    return count;
}

void TSerial::SetPort(sPorts value) {
    if (value == port_) return;
    port_ = value;
    Reapply();
}

void TSerial::SetBaudrate(int32_t value) {
    if (!AcceptedBaudrate(value)) {
        Dialogs().MessageDlg("Baudrate is not valid", MsgType::Error, mbOK);
        return;
    }
    if (value == baudrate_) return;
    baudrate_ = value;
    Reapply();
}

void TSerial::SetParity(eParity value) {
    if (value == parity_) return;
    parity_ = value;
    Reapply();
}

void TSerial::SetDataBits(eDataBits value) {
    if (value == dataBits_) return;
    dataBits_ = value;
    Reapply();
}

void TSerial::SetStopBits(eStopBits value) {
    if (value == stopBits_) return;
    stopBits_ = value;
    Reapply();
}

void TSerial::SetRxQueueSize(uint16_t value) {
    rxQueueSize_ = value;
    Reapply();
}

void TSerial::SetTxQueueSize(uint16_t value) {
    txQueueSize_ = value;
    Reapply();
}

void TSerial::SetFlowMode(eFlowControl value) {
    if (value == flowMode_) return;
    flowMode_ = value;
    Reapply();
}

void TSerial::SetCheckParity(bool value) {
    if (value == checkParity_) return;
    checkParity_ = value;
    Reapply();
}

void TSerial::SetTimeout(uint32_t ms) {
    if (ms == timeoutMs_) return;
    timeoutMs_ = ms;
    Reapply();
}

bool TSerial::CheckLastError(int code) {
    errorCode_ = code;
    switch (notifyErrors_) {
    case neDialog: ShowError(code); break;
    case neEvent:
        if (OnError) OnError(*this);
        break;
    case neNone: break;
    }
    return true;
}

void TSerial::ReportError(int code) {
    switch (notifyErrors_) {
    case neDialog: ShowError(code); break;
    case neEvent:
        if (OnError) {
            errorCode_ = code;
            OnError(*this);
        }
        break;
    case neNone: break;
    }
}

void TSerial::ShowError(int code) {
    std::string text = code < 1 ? OwnErrorText(code) : SystemErrorText(code);
    Dialogs().MessageDlg(text, MsgType::Error, mbOK);
}
