/* Types and identifiers of ZOVA32's resources, shared by the resource script
 * and the code that loads them. Only #defines: windres reads it too. */
#ifndef ZOVA32_RESOURCE_IDS_H
#define ZOVA32_RESOURCE_IDS_H

/* The About window's pictures: run-length TGA files of this numeric type.
 * The background is named FRAME; the logo's frames are 1 to 50. */
#define ZOVA_PICTURE_TYPE 100
#define ZOVA_LOGO_FIRST_FRAME 1
#define ZOVA_LOGO_FRAMES 50

/* The About window's dialog and cursor: identifiers in about_window.rc. */

#endif
