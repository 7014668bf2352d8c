#pragma once
// What the editions do their own way in the parameters window, as one value
// that the console gives the window when it creates it. The default is the
// current console's.
struct ParametersWindowEdition {
    enum class ComPortField {
        // The ports found when the window is created, and "None" for port 0,
        // in a list.
        PortsFound,
        // A plain number in an edit; empty or no number is port 0.
        PlainNumber,
    };
    ComPortField comPort = ComPortField::PortsFound;
};
