#include "SerialTestWindow.h"

#include "NumberText.h"

TMain* Main = nullptr;

TMain::TMain() : TForm("Main", "Main") {
    OpenPort.SetCaption("OpenPort");
    Transmit.SetCaption("Transmit");
    OpenPort.OnClick = [this](TComponent&) { OpenPortClick(); };
}

TMain::~TMain() = default;

void TMain::OpenPortClick() {
    if (portOpen_) {
        serial_.reset();  // closes the port
        portOpen_ = false;
        OpenPort.SetCaption("OPEN PORT");
        return;
    }
    // Both texts are converted before anything is created: a bad one raises
    // the conversion error and leaves the window as it was.
    baudRate_ = StrToInt(BaudRate.Text());
    comNumber_ = StrToInt(Com.Text());
    serial_ = std::make_unique<TSerial>();
    portOpen_ = true;
    OpenPort.SetCaption("CLOSE PORT");
    // Port numbers are one byte, as for the console's own port.
    serial_->SetPort(static_cast<sPorts>(comNumber_ & 0xFF));
    // A rate the port refuses is reported by it and keeps its default.
    serial_->SetBaudrate(baudRate_);
    serial_->SetCheckParity(false);
    serial_->SetDataBits(d8bit);
    serial_->SetStopBits(st1bit);
    serial_->SetActive(true);
}
