#pragma once
// The serial test window: opens and closes a serial port of its own with the
// typed COM number and baud rate. Nothing reads or writes through that port.
#include <cstdint>
#include <memory>

#include "Controls.h"
#include "Serial4.h"

class TMain : public TForm {
public:
    TMain();
    ~TMain() override;

    TRichEdit Program1{this, "Program1"};
    TEdit BaudRate{this, "BaudRate"};
    TEdit Com{this, "Com"};
    TButton OpenPort{this, "OpenPort"};
    TButton Transmit{this, "Transmit"};

    void OpenPortClick();

    // The window's own port, for whoever needs to look at it.
    bool PortIsOpen() const { return portOpen_; }
    TSerial* Port() const { return serial_.get(); }

private:
    bool portOpen_ = false;
    std::unique_ptr<TSerial> serial_;
    int32_t baudRate_ = 0;
    int32_t comNumber_ = 0;
};

extern TMain* Main;
