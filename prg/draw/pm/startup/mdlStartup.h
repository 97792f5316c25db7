#pragma once
// Start-up services of the model and motion layers.

// The model layer's start-up settings (mode 1, the low-quality flag at the
// lowest quality level, the filter downgrade mask from the device's
// anisotropic minification); called once after the draw root is made.
void mdlLayerStartup();
// The texture-filter capability word of the display device (bit 0x400:
// anisotropic minification).
unsigned mdlDeviceTextureFilterCaps();

// Asks the animation manager for its three body-part definition files
// (203, 204, 205), for every slot that has no loader yet.
void anmRequestPartDefinitions();
// True when all three have been taken in.
bool anmPartDefinitionsReady();
