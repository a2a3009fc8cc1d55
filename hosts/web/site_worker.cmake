# Writes the site's service worker: the template with the list of the site's
# files, the SHA-256 of each (which the worker checks what it fetches against)
# and a version made of them all, so that any change to any of them gives a new
# worker, and with it a new cache.
# cmake -DTEMPLATE=... -DSITE=... -DFILES="a;b;..." -DOUTPUT=... -P site_worker.cmake
set(hashes "")
set(file_hashes "")
foreach(file ${FILES})
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  list(APPEND file_hashes ${hash})
  if(file STREQUAL "index.html")
    set(start_page_hash ${hash})
  endif()
endforeach()
if(NOT DEFINED start_page_hash)
  message(FATAL_ERROR "the site's files have no index.html")
endif()
string(SHA256 version "${hashes}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
# The folder itself is the start page too.
list(PREPEND FILES ./)
list(PREPEND file_hashes ${start_page_hash})
list(JOIN FILES " " SITE_FILES)
list(JOIN file_hashes " " SITE_HASHES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
