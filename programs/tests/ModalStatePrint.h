/*
 * Gives googletest a printer for each modal enum, writing "G" and its GNumberOf, and for both
 * modal records. ModalState prints its modes, with G61 or G64 from exactStop, then its G28 axis
 * flags and saved return level. FeederModalState prints its plane, its motion with the previous
 * and next one, its compensation side and flags, and its distance mode.
 */
#pragma once
// Modal values print as the G codes that select them, so that a failing
// expectation reads "G83" and not a byte dump.
#include <ostream>

#include "ModalState.h"

inline void PrintTo(MotionMode mode, std::ostream* os) { *os << "G" << GNumberOf(mode); }
inline void PrintTo(Plane plane, std::ostream* os) { *os << "G" << GNumberOf(plane); }
inline void PrintTo(CompSide side, std::ostream* os) { *os << "G" << GNumberOf(side); }
inline void PrintTo(DistanceMode mode, std::ostream* os) { *os << "G" << GNumberOf(mode); }
inline void PrintTo(ReturnLevel level, std::ostream* os) { *os << "G" << GNumberOf(level); }
inline void PrintTo(ToolLengthSign sign, std::ostream* os) { *os << "G" << GNumberOf(sign); }

inline void PrintTo(const ModalState& m, std::ostream* os) {
    *os << "G" << GNumberOf(m.motion) << " G" << GNumberOf(m.plane) << " G" << GNumberOf(m.distance)
        << (m.exactStop ? " G61" : " G64") << " G" << GNumberOf(m.returnLevel) << " G"
        << GNumberOf(m.toolLengthSign) << ", G28 axes ";
    // One digit per flag in order: flags true, false, true, false print 1010.
    for (bool named : m.returnAxis) *os << (named ? '1' : '0');
    *os << ", saved level ";
    if (m.savedReturnLevelMm) *os << *m.savedReturnLevelMm;
    else *os << "none";
}

inline void PrintTo(const FeederModalState& f, std::ostream* os) {
    *os << "plane ";
    // The feeder's plane is optional and prints none when unset.
    if (f.plane) *os << "G" << GNumberOf(*f.plane);
    else *os << "none";
    *os << ", G" << GNumberOf(f.motion) << " after G" << GNumberOf(f.previousMotion) << " before G"
        << GNumberOf(f.nextMotion) << ", G" << GNumberOf(f.compSide) << (f.compStart ? " starting" : "")
        << (f.cannedCycle ? ", in a cycle" : "") << ", G" << GNumberOf(f.distance);
}
