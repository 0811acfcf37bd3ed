/* Stands for the class library's resource header that resource scripts include. The names it
   would define (IDC_STATIC, IDOK, VS_VERSION_INFO, the style constants, ...) are known to the
   platform's resource-script reader, so nothing needs defining here. */
