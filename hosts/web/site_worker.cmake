# Writes the site's service worker: the template with the list of the site's
# files and a version made of their contents, so that any change to any of them
# gives a new worker, and with it a new cache.
# cmake -DTEMPLATE=... -DSITE=... -DFILES="a;b;..." -DOUTPUT=... -P site_worker.cmake
set(hashes "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
endforeach()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
# The folder itself is the start page too.
list(PREPEND FILES ./)
list(JOIN FILES " " SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
