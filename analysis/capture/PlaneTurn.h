// How far a plane is turned from facing the camera, read from two lengths that are equal on it.
#pragma once

// Lengths a and b lying apart on the plane, across the axis it turns about: turned by t, they
// are seen in the ratio 1 + (apart / focal) sin t. Degrees; 0 when a length or apart is none.
double PlaneTurnDegrees(double a, double b, double apart, double focalPixels);
