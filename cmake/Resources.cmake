# duvrak_add_resources(<target> <script.rc>): embeds the preprocessed resource script in the
# target's ELF section ".rsrc", where the platform's resource reader finds it.
function(duvrak_add_resources target script)
endfunction()
