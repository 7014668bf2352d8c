"""Reads a drawing-exchange file with the ezdxf reader and prints each LINE
entity of the model space as: layer colour x1 y1 z1 x2 y2 z2 (repr floats).
A file the reader refuses ends with its message and a non-zero exit."""
import sys

import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for entity in doc.modelspace():
    if entity.dxftype() != "LINE":
        print("other", entity.dxftype())
        continue
    start, end = entity.dxf.start, entity.dxf.end
    values = [start.x, start.y, start.z, end.x, end.y, end.z]
    print(entity.dxf.layer, entity.dxf.color, " ".join(repr(v) for v in values))
