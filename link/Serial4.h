#pragma once
// TSerial: one serial port with the settings held in its properties. Writes
// strings, reads single bytes or everything waiting, sets the modem control
// lines and reports errors as NotifyErrors says. Its line-event thread
// (EventThread.h) hands line events to the window thread.
//
// Use it from the window thread. Port I/O is serialised with a mutex, because
// the line-event thread reads the port itself in message mode.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "LineEventHandler.h"
#include "SerialDevice.h"

using sPorts = uint8_t;  // any number: opening fails for ports that do not exist
enum eParity { paNone, PaOdd, paEven, paMark, paSpace };
enum eDataBits { d7bit, d8bit };
enum eStopBits { st1bit, st2bit };
enum eFlowControl { fcNone, fcRTS_CTS, fcDTR_DSR, fcXON_XOF };
enum eOpModes { rxNormal, rxMessage };
enum eNotifyErr { neDialog, neEvent, neNone };
enum eModemInSignal { msCTS = 0, msDSR = 1, msRLSD = 2 };

class TSerial;
class TEventThread;
using TSerialNotifyEvent = std::function<void(TSerial& sender)>;
using TRxMessageEvent = std::function<void(TSerial& sender, const std::string& rxMessage)>;
using TSignalChangeEvent =
    std::function<void(TSerial& sender, eModemInSignal signal, bool signalState)>;
using TWriteCompletedEvent = std::function<void()>;

class TSerial {
public:
    static constexpr int kPortNotActive = -1;

    TSerial();
    ~TSerial();
    TSerial(const TSerial&) = delete;
    TSerial& operator=(const TSerial&) = delete;

    // Opening an open port closes and reopens it.
    void SetActive(bool open);
    bool GetActive() const { return active_; }

    void SendString(const std::string& data);
    int ReadByte(uint8_t& b);       // 1 when a byte was read, else 0; never waits
    int ReadString(std::string& s); // everything waiting (at most RxQueueSize + 1 bytes)
    // The same, appended to s; the number of bytes appended.
    int ReadAppend(std::string& s);
    // Blocks until at least one byte waits or `timeoutMs` passed. False when
    // the port is closed, nothing came in time, or the line is gone.
    bool WaitForInput(int timeoutMs);
    // The open port's device has hung up (a pseudo-terminal whose controller
    // end closed, a USB adapter unplugged): it will never carry a byte again
    // until reopened. False while the port is closed.
    bool LineHungUp();
    void SetSignal(uint8_t signal, bool state);  // 0 RTS, 1 DTR

    // Setters marked "re-apply" close and reopen an open port.
    void SetPort(sPorts value);             // re-apply when changed
    sPorts GetPort() const { return port_; }
    void SetBaudrate(int32_t value);        // only the accepted rates; re-apply when changed
    int32_t GetBaudrate() const { return baudrate_; }
    void SetParity(eParity value);          // re-apply when changed
    eParity GetParity() const { return parity_; }
    void SetDataBits(eDataBits value);      // re-apply when changed
    eDataBits GetDataBits() const { return dataBits_; }
    void SetStopBits(eStopBits value);      // re-apply when changed
    eStopBits GetStopBits() const { return stopBits_; }
    void SetRxQueueSize(uint16_t value);    // re-apply always
    uint16_t GetRxQueueSize() const { return rxQueueSize_; }
    void SetTxQueueSize(uint16_t value);    // re-apply always
    uint16_t GetTxQueueSize() const { return txQueueSize_; }
    void SetFlowMode(eFlowControl value);   // re-apply when changed
    eFlowControl GetFlowMode() const { return flowMode_; }
    void SetCheckParity(bool value);        // re-apply when changed
    bool GetCheckParity() const { return checkParity_; }
    int32_t GetRxWaiting();                 // 0 when closed
    int32_t GetTxWaiting();                 // 0 when closed
    void SetRxEventMode(eOpModes value) { rxEventMode_ = value; }
    eOpModes GetRxEventMode() const { return rxEventMode_; }
    void SetMessageStartChar(char value) { messageStartChar_ = value; }
    char GetMessageStartChar() const { return messageStartChar_; }
    void SetMessageEndChar(char value) { messageEndChar_ = value; }
    char GetMessageEndChar() const { return messageEndChar_; }
    void SetMessageAppendCount(uint16_t value) { messageAppendCount_ = value; }
    uint16_t GetMessageAppendCount() const { return messageAppendCount_; }
    void SetNotifyErrors(eNotifyErr value) { notifyErrors_ = value; }
    eNotifyErr GetNotifyErrors() const { return notifyErrors_; }
    int32_t GetErrorCode() const { return errorCode_; }
    // Stored only: every write waits at most Timeout for room.
    void SetWaitOnTxFull(bool value) { waitOnTxFull_ = value; }
    bool GetWaitOnTxFull() const { return waitOnTxFull_; }
    void SetTimeout(uint32_t ms);           // re-apply when changed
    uint32_t GetTimeout() const { return timeoutMs_; }
    void SetWaitTxComplete(bool value) { waitTxComplete_ = value; }  // stored; nothing reads it
    bool GetWaitTxComplete() const { return waitTxComplete_; }

    // Fired on the window thread. A handler must not destroy its component.
    // Received data and an emptied output queue are watched for only while
    // a handler for them is assigned.
    TLineEventHandler<void(TSerial&)> OnRxData;
    TLineEventHandler<void(TSerial&)> OnTxEmpty;
    TLineEventHandler<void(TSerial&, const std::string&)> OnMessage;
    TSerialNotifyEvent OnError;
    TSerialNotifyEvent OnBreak;   // Linux reports no break without a driver event: never fired
    TSerialNotifyEvent OnRing;    // likewise
    TSignalChangeEvent OnSignalChange;
    TWriteCompletedEvent OnWriteCompleted;  // never fired

private:
    friend class TEventThread;

    void ChangeActive(bool open);
    void ClosePort();
    void OpenPort();
    void WaitForEventThreadIdle();
    void ApplySettings();
    SerialSettings BuildSettings() const;
    void Reapply() { ChangeActive(active_); }
    // Runs a device call under the I/O lock; false (and reported) on failure.
    // A template: a read or write in every exchange took a std::function,
    // and with it an allocation, each time.
    template <typename Call>
    bool DeviceCall(const Call& call);
    bool WriteAll(const std::string& data);

    bool CheckLastError(int code);
    void ReportError(int code);
    void ShowError(int code);

    sPorts port_ = 1;
    int32_t baudrate_ = 19200;
    eParity parity_ = paNone;
    eDataBits dataBits_ = d8bit;
    eStopBits stopBits_ = st1bit;
    uint16_t rxQueueSize_ = 1024;  // stored: Linux drivers size their own queues
    uint16_t txQueueSize_ = 1024;  // likewise
    eFlowControl flowMode_ = fcNone;
    bool checkParity_ = true;
    eOpModes rxEventMode_ = rxNormal;
    char messageStartChar_ = 2;  // STX
    char messageEndChar_ = 3;    // ETX
    uint16_t messageAppendCount_ = 0;
    eNotifyErr notifyErrors_ = neDialog;
    int32_t errorCode_ = 0;
    bool waitOnTxFull_ = true;
    uint32_t timeoutMs_ = 10000;
    bool waitTxComplete_ = true;
    bool active_ = false;

    // The descriptor and every call on it; `generation_` counts openings so
    // that the event thread never acts on a port that was closed under it.
    std::mutex ioMutex_;
    SerialDevice device_;
    std::atomic<uint64_t> generation_{0};

    // Shared with the event thread under stateMutex_.
    std::mutex stateMutex_;
    std::condition_variable stateChanged_;
    bool sessionOpen_ = false;  // the thread may wait on the port
    int sessionFd_ = -1;        // the descriptor it waits on
    bool inWait_ = false;       // the thread is in a round on the port

    std::unique_ptr<TEventThread> eventThread_;
};
