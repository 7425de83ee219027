/* Identifiers of the About window's dialog ADVANCED and its controls, shared
 * by about_window.rc and the dialog's code. Only #defines: windres reads it
 * too. */
#ifndef ZOVA32_ABOUT_WINDOW_IDS_H
#define ZOVA32_ABOUT_WINDOW_IDS_H

#define IDC_ADVANCED_HEADING 1001   /* "Advanced Settings", in DialogTitleFont */
#define IDC_ADVANCED_PROCESSORS 1020 /* edit: worker threads per Render call */
#define IDC_ADVANCED_MMX 1021        /* three-state box: the MMX word */
#define IDC_ADVANCED_CMOV 1022       /* check box: the CMOV word */

#endif
