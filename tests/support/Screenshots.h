#pragma once
// What the documentation's pictures are taken from: the sample desk machine
// (tools/desk-machine) in a temporary program directory, its simulated
// controller serving COM1 in real time as a 115200-baud line would; and the
// folder the pictures go to.
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "ControllerModel.h"
#include "DeskMachine.h"
#include "Files.h"
#include "PtyEndpoint.h"
#include "Scenario.h"
#include "TempDirectory.h"

class DeskMachineOnSimulator {
public:
    DeskMachineOnSimulator() { SetProgramDirectoryForTesting(dir.File("")); }
    ~DeskMachineOnSimulator() {
        endpoint.reset();
        SetProgramDirectoryForTesting("");
    }
    DeskMachineOnSimulator(const DeskMachineOnSimulator&) = delete;
    DeskMachineOnSimulator& operator=(const DeskMachineOnSimulator&) = delete;

    // Writes the machine's files from `templates`, with the parameter file
    // the edition reads, and starts the controller. False, with the
    // reason in `error`, when the settings do not load or the port cannot be
    // made.
    bool Start(const std::string& templates, const std::string& parameterFile, std::string& error) {
        desk_machine::Write(templates, dir.File(""), parameterFile);
        if (!sim::LoadScenario(dir.File("controller.ini"), model, error)) return false;
        model.SetTimeMode(sim::TimeMode::RealTime);
        endpoint = std::make_unique<sim::PtyEndpoint>(model, sim::EndpointOptions{dir.File(""), 1, true});
        return endpoint->Start(error);
    }

    TempDirectory dir;
    sim::ControllerModel model;
    std::unique_ptr<sim::PtyEndpoint> endpoint;
};

// Writes pictures into a folder and remembers whether every one was written;
// one that cannot be is said on standard error under the program's name.
class PictureFolder {
public:
    PictureFolder(std::string program, const std::string& folder)
        : program_(std::move(program)), folder_(std::filesystem::absolute(folder).string() + "/") {}

    void Save(const QPixmap& picture, const std::string& name) {
        if (picture.save(QString::fromStdString(folder_ + name))) return;
        std::fprintf(stderr, "%s: cannot write %s\n", program_.c_str(), (folder_ + name).c_str());
        allWritten_ = false;
    }
    void Save(QWidget& window, const std::string& name) { Save(window.grab(), name); }
    bool AllWritten() const { return allWritten_; }

private:
    std::string program_;
    std::string folder_;
    bool allWritten_ = true;
};
